// The app's icon from the asset bundle, drawn with rounded corners, for the splash and the
// about dialog. Drawn at the screen's pixel ratio so the corners stay smooth on a scaled
// display; transparent (the same size) when the icon asset is missing.
#pragma once
#include <QPixmap>

QPixmap roundedAppIcon(int side, qreal radius, qreal devicePixelRatio = 1.0);
// The icon asset itself (256 pixels square), read once for the splash and the title bar of the
// first frame and kept in the pixmap cache; null when the asset is missing.
QPixmap appIconSource();
