#include "platform/pdf/pdf_page_raster.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryFile>

#include "platform/core/folders.h"

namespace pdf {

QImage rasterizePdfPage(const QByteArray &pdfBytes, int pageIndex, qreal dpi) {
  if (pdfBytes.isEmpty() || pageIndex < 0 || dpi <= 0) return {};
  // Loading from a file is synchronous; loading from a device would finish on the event loop.
  QTemporaryFile file(Folders::ensure(Folders::temp()) + QStringLiteral("/raster-XXXXXX.pdf"));
  if (!file.open() || file.write(pdfBytes) != pdfBytes.size() || !file.flush()) return {};
  QPdfDocument document;
  if (document.load(file.fileName()) != QPdfDocument::Error::None) return {};
  if (pageIndex >= document.pageCount()) return {};
  const QSizeF points = document.pagePointSize(pageIndex);
  const QSize pixels = (points * (dpi / 72.0)).toSize();
  if (pixels.isEmpty()) return {};
  QImage rendered = document.render(pageIndex, pixels);
  if (rendered.isNull()) return {};
  // Pages without a painted background come back transparent; a picture of a page is white.
  // The white goes in behind what was drawn, in place, rather than onto a second picture.
  {
    QPainter painter(&rendered);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.fillRect(rendered.rect(), Qt::white);
  }
  QImage page = std::move(rendered).convertToFormat(QImage::Format_RGB32);
  const int dotsPerMeter = qRound(dpi / 0.0254);
  page.setDotsPerMeterX(dotsPerMeter);
  page.setDotsPerMeterY(dotsPerMeter);
  return page;
}

QByteArray rasterizePdfPagePng(const QByteArray &pdfBytes, int pageIndex, qreal dpi) {
  const QImage page = rasterizePdfPage(pdfBytes, pageIndex, dpi);
  if (page.isNull()) return {};
  QByteArray png;
  QBuffer buffer(&png);
  // The writer's fastest level that still compresses (above 80 it stores the pixels raw, ten
  // times the bytes): the same pixels, written about twice as fast as at its default level,
  // for a file a few percent larger.
  constexpr int kFastestPngQuality = 80;
  if (!buffer.open(QIODevice::WriteOnly) || !page.save(&buffer, "PNG", kFastestPngQuality)) return {};
  return png;
}

}  // namespace pdf
