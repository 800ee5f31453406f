#include "platform/pdf_print/pdf_printer_pages.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "platform/pdf/pdf_page_raster.h"

namespace pdf {
namespace {
// Sharp on paper without making a page image of hundreds of megabytes.
constexpr qreal kMaxDpi = 300.0;
}  // namespace

bool printPdfPages(const QByteArray &pdfBytes, QPrinter &printer) {
  const qreal dpi = qMin<qreal>(kMaxDpi, printer.resolution());
  QImage page = rasterizePdfPage(pdfBytes, 0, dpi);
  if (page.isNull()) return false;
  const QSizeF points(page.width() * 72.0 / dpi, page.height() * 72.0 / dpi);
  printer.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
  printer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  for (int index = 0; !page.isNull(); page = rasterizePdfPage(pdfBytes, ++index, dpi)) {
    if (index > 0 && !printer.newPage()) return false;
    painter.drawImage(QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()), page);
  }
  return painter.end();
}
}  // namespace pdf
