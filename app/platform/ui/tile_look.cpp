#include "platform/ui/tile_look.h"

#include <QAbstractButton>
#include <QPointer>

#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/theme_follower.h"

void applyTileLook(QAbstractButton *tile, bool picked, const QColor &accent, int radius) {
  QPointer<QAbstractButton> guard(tile);
  followTheme(tile, "tileLook", [guard, picked, accent, radius] {
    if (!guard) return;
    const ThemeColors c = AppTheme::current();
    const QColor frame = readableAccent(c, accent.isValid() ? accent : c.primary);
    guard->setStyleSheet(
        picked
            ? QStringLiteral("QAbstractButton { background: %1; color: %2; border: 2px solid %3; border-radius: %4px;"
                             " padding: 10px; font-weight: 800; }")
                  .arg(styleSheetColor(withAlpha(frame, c.dark ? 0.18 : 0.10)), styleSheetColor(c.onSurface),
                       styleSheetColor(frame))
                  .arg(radius)
            : QStringLiteral("QAbstractButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px;"
                             " padding: 10px; }")
                  .arg(styleSheetColor(c.surface), styleSheetColor(c.onSurface), styleSheetColor(c.outlineVariant))
                  .arg(radius));
  });
}
