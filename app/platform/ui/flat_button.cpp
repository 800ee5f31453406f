#include "platform/ui/flat_button.h"

#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/style_role.h"

namespace {
// A property selector is matched when the widget is polished: one already polished is polished
// again so the new look shows now.
void repolish(QWidget *widget) {
  if (!widget->testAttribute(Qt::WA_WState_Polished)) return;
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
}
}  // namespace

QPushButton *flatButton(const QString &text, QWidget *parent, const QString &icon) {
  auto *button = new QPushButton(text, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  setStyleRole(button, StyleRole::flat);
  if (!icon.isEmpty()) {
    QPointer<QPushButton> guard(button);
    AppTheme::follow(button, [guard, icon] {
      if (guard) guard->setIcon(Icons::icon(icon, AppTheme::current().primary, 18));
    });
  }
  return button;
}

void setTextOnReadingSide(QAbstractButton *button, ButtonPadding padding) {
  button->setProperty("textSide", QStringLiteral("reading"));
  button->setProperty("roomy", padding == ButtonPadding::roomy);
  repolish(button);
}

void setPromptOutline(QPushButton *button) {
  button->setProperty("promptOutline", true);
  repolish(button);
}
