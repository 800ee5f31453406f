#include "teacher_accounts_ui/teacher_cover_strip.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include "platform/core/detached_task.h"
#include "teacher_accounts/teacher_images.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {

QCoro::Task<> loadCover(QPointer<TeacherCoverStrip> strip, QString value, std::function<void(const QImage &)> done) {
  const QImage image = co_await teacher_pictures::load(value, QSize(800, 300));
  if (strip) done(image);
}

}  // namespace

TeacherCoverStrip::TeacherCoverStrip(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("coverStrip"));
  setMinimumHeight(150);
}

void TeacherCoverStrip::setCoverValue(const QString &value) {
  value_ = value;
  picture_ = QImage();
  const int generation = ++generation_;
  if (value.startsWith(QStringLiteral("data:image"))) {
    picture_ = teacher_pictures::ready(value);
  } else if (value.startsWith(QStringLiteral("http")) || value.startsWith(QStringLiteral("file:"))) {
    QPointer<TeacherCoverStrip> self(this);
    runDetached(loadCover(self, value, [self, generation](const QImage &image) {
      if (!self || self->generation_ != generation) return;
      self->picture_ = image;
      self->update();
    }));
  }
  update();
}

QString TeacherCoverStrip::drawnAs() const {
  return picture_.isNull() ? teacher_images::presetFor(value_).id : QStringLiteral("picture");
}

void TeacherCoverStrip::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()), 14, 14);
  painter.setClipPath(shape);
  if (!picture_.isNull()) {
    const QSize cover = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRect(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover), picture_);
    return;
  }
  const CoverPreset &preset = teacher_images::presetFor(value_);
  // Top right to bottom left, as the page draws it.
  QLinearGradient gradient(rect().topRight(), rect().bottomLeft());
  gradient.setColorAt(0, preset.colors[0]);
  gradient.setColorAt(0.5, preset.colors[1]);
  gradient.setColorAt(1, preset.colors[2]);
  painter.fillRect(rect(), gradient);
}

#include "moc_teacher_cover_strip.cpp"
