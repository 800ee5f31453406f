#include "platform/pdf/pdf_page_raster.h"

#include <QPdfDocument>
#include <QTemporaryFile>

#include "platform/core/folders.h"
#include "platform/pdf/png_on_white.h"

namespace pdf {
namespace {

// The page as the renderer draws it: unpremultiplied, and see-through where nothing was painted.
QImage renderedPage(const QByteArray &pdfBytes, int pageIndex, qreal dpi) {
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
  QImage page = document.render(pageIndex, pixels);
  if (page.isNull()) return {};
  if (page.format() != QImage::Format_ARGB32) page.convertTo(QImage::Format_ARGB32);
  const int dotsPerMeter = qRound(dpi / 0.0254);
  page.setDotsPerMeterX(dotsPerMeter);
  page.setDotsPerMeterY(dotsPerMeter);
  return page;
}

}  // namespace

QImage rasterizePdfPage(const QByteArray &pdfBytes, int pageIndex, qreal dpi) {
  return onWhitePaper(renderedPage(pdfBytes, pageIndex, dpi));
}

QByteArray rasterizePdfPagePng(const QByteArray &pdfBytes, int pageIndex, qreal dpi) {
  // The white is laid in as the rows are written, without a pass of its own.
  return pngOnWhite(renderedPage(pdfBytes, pageIndex, dpi));
}

}  // namespace pdf
