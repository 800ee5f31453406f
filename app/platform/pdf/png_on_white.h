// Page pictures as PNG, fast. A page of two million pixels spent four times longer in Qt's PNG
// writer (which tries five row filters on every row, then deflates) than in being drawn; here
// the rows go unfiltered into a deflate made for pages (scanline_deflate.h), and the file
// comes out a little smaller than Qt's writer made it.
#pragma once
#include <QByteArray>
#include <QImage>
#include <QRgb>

namespace pdf {

// The colour an unpremultiplied pixel shows on white paper: the colour premultiplied by its
// alpha (rounded as Qt rounds it) plus the white that shows through; the same values as
// painting the picture over white.
inline QRgb onWhite(QRgb pixel) {
  const uint alpha = qAlpha(pixel);
  if (alpha == 255) return pixel;
  if (alpha == 0) return 0xFFFFFFFFu;
  const QRgb colour = qPremultiply(pixel);
  const uint white = 255 - alpha;
  return qRgb(int(qRed(colour) + white), int(qGreen(colour) + white), int(qBlue(colour) + white));
}

// The picture laid on white paper, in place and in one pass: what is see-through shows the white
// (a rendered page has no ground of its own). Returns it as RGB32; a null picture stays null.
QImage onWhitePaper(QImage picture);

// 8-bit RGB PNG bytes of the picture laid on white paper (what is see-through shows the white),
// its resolution kept. Empty for a null picture.
QByteArray pngOnWhite(const QImage &picture);

}  // namespace pdf
