#include "platform/ui/surface_look.h"

#include <QPointer>
#include <QWidget>

#include "platform/ui/app_theme.h"
#include "platform/ui/theme_follower.h"

void styleSurface(QWidget *surface, SurfaceLook look) {
  surface->setAttribute(Qt::WA_StyledBackground);
  // The rules name the surface by this property, so frames and buttons inside do not repeat them.
  surface->setProperty("surfaceLook", true);
  QPointer<QWidget> guard(surface);
  followTheme(surface, "surfaceLook", [guard, look = std::move(look)] {
    if (!guard) return;
    const ThemeColors c = AppTheme::current();
    const QString line =
        QStringLiteral("%1px solid %2").arg(look.lineWidth).arg(styleSheetColor(look.line ? look.line(c) : c.divider));
    QString sheet =
        QStringLiteral("*[surfaceLook=\"true\"] { background: %1; border: none;").arg(styleSheetColor(look.fill(c)));
    const std::pair<Qt::Edge, const char *> edges[] = {
        {Qt::TopEdge, "top"}, {Qt::BottomEdge, "bottom"}, {Qt::LeftEdge, "left"}, {Qt::RightEdge, "right"}};
    for (const auto &[edge, name] : edges) {
      if (look.lines.testFlag(edge)) sheet += QStringLiteral(" border-%1: %2;").arg(QLatin1String(name), line);
    }
    sheet += QStringLiteral(" }");
    if (look.text)
      sheet += QStringLiteral(" *[surfaceLook=\"true\"] QLabel { color: %1; }").arg(styleSheetColor(look.text(c)));
    if (guard->styleSheet() != sheet) guard->setStyleSheet(sheet);
  });
}

QColor pictureBackdrop(const ThemeColors &) { return QColor(0, 0, 0, 235); }

QColor pictureVeil(double opacity) { return withAlpha(Qt::black, opacity); }
