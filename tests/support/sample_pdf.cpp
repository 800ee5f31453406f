#include "support/sample_pdf.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

QByteArray samplePdf(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  QPainter painter(&writer);
  for (int page = 1; page <= pages; ++page) {
    if (page > 1) writer.newPage();
    painter.drawText(200, 200, QStringLiteral("Unit revision page %1").arg(page));
  }
  painter.end();
  return bytes;
}
