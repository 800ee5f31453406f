#include "platform/ui/tab_accent.h"

#include <QWidget>

#include "platform/ui/app_theme.h"

void setSelectedTabAccent(QWidget *tabs, const QColor &accent) {
  // The underline gives the selected tab a box of its own, which drops the style's padding: the
  // padding is given back, or the heavier title ("اختياري (6)") is cut at the tab's ends.
  tabs->setStyleSheet(QStringLiteral("QTabBar::tab:selected { color: %1; border-bottom: 3px solid %1; font-weight: 800;"
                                     " padding-left: 12px; padding-right: 12px; }")
                          .arg(styleSheetColor(accent)));
}
