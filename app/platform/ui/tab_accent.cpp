#include "platform/ui/tab_accent.h"

#include <QWidget>

#include "platform/ui/app_theme.h"

void setSelectedTabAccent(QWidget *tabs, const QColor &accent) {
  tabs->setStyleSheet(
      QStringLiteral("QTabBar::tab:selected { color: %1; border-bottom: 3px solid %1; font-weight: 800; }")
          .arg(styleSheetColor(accent)));
}
