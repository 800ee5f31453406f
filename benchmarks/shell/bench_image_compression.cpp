// Compressing a 4000 x 3000 photo with the defaults (1080 pixels, quality 75): the time of a
// whole call, worker thread included, and the size of what comes back.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <cstdio>

#include "platform/core/image_codec.h"
#include "services/image_compression_service.h"

namespace {
// Smooth colour fields with grain, as a camera photo has; written as a JPEG at quality 92.
QByteArray photo() {
  QImage image(4000, 3000, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient sky(0, 0, 4000, 3000);
  sky.setColorAt(0, QColor(70, 130, 200));
  sky.setColorAt(0.6, QColor(230, 200, 150));
  sky.setColorAt(1, QColor(60, 90, 40));
  painter.fillRect(image.rect(), sky);
  QRandomGenerator random(3);
  for (int i = 0; i < 400; ++i) {
    painter.setBrush(QColor::fromRgb(random.generate() | 0xFF000000u));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(random.bounded(4000), random.bounded(3000)), random.bounded(20, 200),
                        random.bounded(20, 200));
  }
  painter.end();
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) line[x] ^= random.generate() & 0x070707u;
  }
  return ImageCodec::encodeJpeg(image, 92);
}
}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QByteArray input = photo();
  double best = 1e9;
  QByteArray output;
  for (int round = 0; round < 5; ++round) {
    QElapsedTimer timer;
    timer.start();
    output = QCoro::waitFor(ImageCompressionService::compressImage(input));
    best = std::min(best, timer.nsecsElapsed() / 1e6);
  }
  const QSize size = ImageCodec::decode(output).size();
  std::printf("4000x3000 photo, %lld bytes in: %.1f ms (best of 5), %lld bytes out, %dx%d\n",
              static_cast<long long>(input.size()), best, static_cast<long long>(output.size()), size.width(),
              size.height());
  return 0;
}
