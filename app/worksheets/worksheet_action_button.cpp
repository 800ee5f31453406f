#include "worksheets/worksheet_action_button.h"

#include <QPushButton>

#include "platform/ui/icons.h"

QPushButton *worksheetActionButton(const QString &name, const QString &label, QWidget *parent, const QString &icon) {
  auto *button = new QPushButton(label, parent);
  button->setObjectName(name);
  button->setCursor(Qt::PointingHandCursor);
  if (!icon.isEmpty()) button->setIcon(Icons::icon(icon, Qt::white, 18));
  return button;
}
