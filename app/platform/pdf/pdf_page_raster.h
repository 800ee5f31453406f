// One page of any PDF as an image, through the PDF renderer the viewer uses.
#pragma once
#include <QByteArray>
#include <QImage>

namespace pdf {

// A null image when the bytes are not a PDF, the page does not exist or dpi is not positive.
QImage rasterizePdfPage(const QByteArray &pdfBytes, int pageIndex, qreal dpi);

// The page as PNG bytes; empty on any failure.
QByteArray rasterizePdfPagePng(const QByteArray &pdfBytes, int pageIndex, qreal dpi);

}  // namespace pdf
