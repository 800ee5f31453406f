// The app's icons, drawn in code so that no icon font has to ship: each name is a small vector
// drawing on a 24-unit grid, painted in the colour asked. A name ending in "_outlined" gives the
// outlined form of a filled drawing. Names that point somewhere ("arrow_left", "chevron_right")
// are geometric; callers pick the one that fits their reading direction.
#pragma once
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class Icons {
 public:
  // An unknown name gives an empty picture rather than a wrong one.
  static QIcon icon(const QString &name, const QColor &color, int size = 24);
  static QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio = 1.0);
  static bool has(const QString &name);
};
