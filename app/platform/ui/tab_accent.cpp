#include "platform/ui/tab_accent.h"

#include <QPointer>
#include <QWidget>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"

namespace {
constexpr char kAccentProperty[] = "selectedTabAccent";

void applyTabAccent(QWidget *tabs) {
  // The accent is written as text on the bar, so it is lifted in the dark mode as every kit text
  // in an accent is; the underline takes the same tone.
  const QColor shown = readableAccent(AppTheme::current(), tabs->property(kAccentProperty).value<QColor>());
  // The underline gives the selected tab a box of its own, which drops the style's padding: the
  // padding is given back, or the heavier title ("اختياري (6)") is cut at the tab's ends.
  tabs->setStyleSheet(QStringLiteral("QTabBar::tab:selected { color: %1; border-bottom: 3px solid %1; font-weight: 800;"
                                     " padding-left: 12px; padding-right: 12px; }")
                          .arg(styleSheetColor(shown)));
}
}  // namespace

void setSelectedTabAccent(QWidget *tabs, const QColor &accent) {
  const bool following = tabs->property(kAccentProperty).isValid();
  tabs->setProperty(kAccentProperty, accent);
  applyTabAccent(tabs);
  if (following) return;
  QPointer<QWidget> guard(tabs);
  AppTheme::onSwitch(tabs, [guard] {
    if (guard) applyTabAccent(guard);
  });
}
