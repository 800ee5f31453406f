#include "platform/pdf/png_on_white.h"

#include <libdeflate.h>

#include <QBuffer>
#include <cstring>
#include <vector>

#include "platform/pdf/scanline_deflate.h"

namespace pdf {
namespace {

// Pictures whose rows take more than this are written by Qt's own writer (a chunk of a PNG
// holds less than 2 GiB); the rows of pictures up to the keep limit stay in memory for the next.
constexpr size_t kMaxRowBytes = size_t(1) << 30;
constexpr size_t kKeptRowBytes = size_t(32) << 20;

void putBigEndian(uchar *at, quint32 value) {
  at[0] = uchar(value >> 24);
  at[1] = uchar(value >> 16);
  at[2] = uchar(value >> 8);
  at[3] = uchar(value);
}

// One chunk: its length, type, data and the check of type and data.
void appendChunk(QByteArray &png, const char (&type)[5], const uchar *data, quint32 length) {
  uchar framing[4];
  putBigEndian(framing, length);
  png.append(reinterpret_cast<const char *>(framing), 4);
  const qsizetype typeAt = png.size();
  png.append(type, 4);
  if (length > 0) png.append(reinterpret_cast<const char *>(data), length);
  putBigEndian(framing, quint32(libdeflate_crc32(0, png.constData() + typeAt, length + 4)));
  png.append(reinterpret_cast<const char *>(framing), 4);
}

// The rows of a page picture are laid out in the same memory every time: on a loaded machine,
// taking several fresh megabytes from the system for each picture (and giving them back) cost
// more than writing them.
std::vector<uchar> &keptRows() {
  thread_local std::vector<uchar> rows;
  return rows;
}

bool seeThrough(QRgb pixel) { return qAlpha(pixel) == 0; }

// The pixels on white as PNG scanlines: each row a filter byte (none), then red, green and blue.
// Most of a page is paper the renderer left see-through, so such stretches go in as one fill of
// white rather than pixel by pixel.
void writeScanlines(const QImage &argb, uchar *out) {
  const int width = argb.width(), height = argb.height();
  for (int y = 0; y < height; ++y) {
    const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    *out++ = 0;
    int x = 0;
    while (x < width) {
      int paper = x;
      while (paper < width && seeThrough(line[paper])) ++paper;
      if (paper > x) {
        std::memset(out, 0xFF, 3 * size_t(paper - x));
        out += 3 * size_t(paper - x);
        x = paper;
      }
      for (; x < width && !seeThrough(line[x]); ++x) {
        const QRgb pixel = onWhite(line[x]);
        out[0] = uchar(qRed(pixel));
        out[1] = uchar(qGreen(pixel));
        out[2] = uchar(qBlue(pixel));
        out += 3;
      }
    }
  }
}

QByteArray qtPng(const QImage &argb) {
  QImage page(argb.size(), QImage::Format_RGB32);
  page.setDotsPerMeterX(argb.dotsPerMeterX());
  page.setDotsPerMeterY(argb.dotsPerMeterY());
  for (int y = 0; y < argb.height(); ++y) {
    const QRgb *from = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
    QRgb *to = reinterpret_cast<QRgb *>(page.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) to[x] = onWhite(from[x]);
  }
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !page.save(&buffer, "PNG")) return {};
  return png;
}

}  // namespace

QImage onWhitePaper(QImage picture) {
  if (picture.isNull()) return picture;
  // Painting onto white converted every pixel to premultiplied form and back; in place, each
  // unpremultiplied pixel takes the white that shows through it.
  if (picture.format() != QImage::Format_ARGB32 && picture.format() != QImage::Format_RGB32)
    picture.convertTo(QImage::Format_ARGB32);
  const int width = picture.width(), height = picture.height();
  for (int y = 0; y < height; ++y) {
    QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
    for (int x = 0; x < width; ++x) line[x] = onWhite(line[x]);
  }
  picture.reinterpretAsFormat(QImage::Format_RGB32);
  return picture;
}

QByteArray pngOnWhite(const QImage &picture) {
  if (picture.isNull()) return {};
  // Opaque formats read as alpha 255, so one pass serves them and unpremultiplied pictures.
  const bool direct = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32;
  const QImage argb = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32);
  const size_t rowBytes = 1 + 3 * size_t(argb.width());
  const size_t allRowBytes = rowBytes * size_t(argb.height());
  if (allRowBytes > kMaxRowBytes) return qtPng(argb);

  std::vector<uchar> once;
  std::vector<uchar> &rows = allRowBytes <= kKeptRowBytes ? keptRows() : once;
  if (rows.size() < allRowBytes) rows.resize(allRowBytes);
  writeScanlines(argb, rows.data());

  QByteArray png;
  png.reserve(static_cast<qsizetype>(allRowBytes / 8) + 256);
  png.append("\x89PNG\r\n\x1a\n", 8);
  uchar header[13];
  putBigEndian(header, quint32(argb.width()));
  putBigEndian(header + 4, quint32(argb.height()));
  header[8] = 8;   // bits per channel
  header[9] = 2;   // truecolour
  header[10] = 0;  // deflate
  header[11] = 0;  // adaptive filtering, each row saying its filter
  header[12] = 0;  // not interlaced
  appendChunk(png, "IHDR", header, sizeof header);
  if (argb.dotsPerMeterX() > 0 && argb.dotsPerMeterY() > 0) {
    uchar density[9];
    putBigEndian(density, quint32(argb.dotsPerMeterX()));
    putBigEndian(density + 4, quint32(argb.dotsPerMeterY()));
    density[8] = 1;  // the unit is the metre
    appendChunk(png, "pHYs", density, sizeof density);
  }
  // The pixels go into one data chunk, its length and check written once they are in.
  const qsizetype dataChunk = png.size();
  png.append("\0\0\0\0IDAT", 8);
  appendScanlineDeflate(rows.data(), rowBytes, size_t(argb.height()), png);
  const quint32 dataLength = quint32(png.size() - dataChunk - 8);
  uchar *chunk = reinterpret_cast<uchar *>(png.data()) + dataChunk;
  putBigEndian(chunk, dataLength);
  uchar check[4];
  putBigEndian(check, quint32(libdeflate_crc32(0, chunk + 4, dataLength + 4)));
  png.append(reinterpret_cast<const char *>(check), 4);
  appendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace pdf
