#include "platform/ui/transparent_scroll.h"

#include <QAbstractScrollArea>
#include <QPointer>

#include "platform/ui/app_theme.h"
#include "platform/ui/theme_follower.h"

void makeScrollTransparent(QAbstractScrollArea *area) {
  area->setStyleSheet(
      QStringLiteral("QAbstractScrollArea, QAbstractScrollArea > QWidget > QWidget { background: transparent; }"));
}

void setPaperBackdrop(QAbstractScrollArea *area) {
  QPointer<QAbstractScrollArea> guard(area);
  followTheme(area, "paperBackdrop", [guard] {
    if (!guard) return;
    guard->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: %1; border: none; }")
                             .arg(styleSheetColor(AppTheme::current().paperBackdrop)));
  });
}

void setReaderSurround(QAbstractScrollArea *area, bool night) {
  const QColor surround = night ? QColor(0xFF121212) : QColor(0xFF2C2C2C);
  area->setStyleSheet(QStringLiteral("QAbstractScrollArea { background: %1; }").arg(styleSheetColor(surround)));
}
