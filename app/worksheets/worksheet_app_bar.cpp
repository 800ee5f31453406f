#include "worksheets/worksheet_app_bar.h"

#include <QToolButton>

#include "worksheets/worksheet_look.h"

WorksheetAppBar::WorksheetAppBar(const QString &title, QWidget *parent) : PageAppBar(title, parent, Back::none) {
  setObjectName(QStringLiteral("worksheetAppBar"));
  setAccent(worksheet_look::defaultAccent());
}

QToolButton *WorksheetAppBar::addAction(const QString &objectName, const QString &icon, const QString &tooltip,
                                        std::function<void()> action) {
  QToolButton *button = addIconAction(icon, tooltip, objectName);
  connect(button, &QToolButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
  return button;
}
