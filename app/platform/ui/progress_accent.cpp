#include "platform/ui/progress_accent.h"

#include <QProgressBar>

#include "platform/ui/app_theme.h"

void setProgressAccent(QProgressBar *bar, const QColor &done, const QColor &groove) {
  bar->setTextVisible(false);
  // A bar of a fixed height gets round ends of half its height.
  const int height = bar->maximumHeight() < 64 ? bar->maximumHeight() : 6;
  const int radius = std::max(1, height / 2);
  bar->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: %3px; }"
                                    " QProgressBar::chunk { background: %2; border-radius: %3px; }")
                         .arg(styleSheetColor(groove.isValid() ? groove : withAlpha(done, 0.16)), styleSheetColor(done))
                         .arg(radius));
}
