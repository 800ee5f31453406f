#include "teacher_accounts_ui/teacher_avatar_widget.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {

QCoro::Task<> loadInto(QPointer<TeacherAvatarWidget> widget, QString value, QSize size,
                       std::function<void(const QImage &)> done) {
  const QImage image = co_await teacher_pictures::load(value, size);
  if (widget) done(image);
}

}  // namespace

TeacherAvatarWidget::TeacherAvatarWidget(const QString &imageValue, double radius, bool lightBorder, QWidget *parent,
                                         Style style)
    : QWidget(parent), radius_(radius), lightBorder_(lightBorder), style_(style) {
  const int side = int(2 * radius);
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  AppTheme::follow(this, [this] { update(); });
  setImageValue(imageValue);
}

void TeacherAvatarWidget::setImageValue(const QString &value) {
  value_ = value;
  picture_ = QImage();
  ++generation_;
  startLoading();
  update();
}

int TeacherAvatarWidget::iconSize() const { return int(radius_ * (style_ == Style::header ? 1.05 : 0.95)); }

void TeacherAvatarWidget::startLoading() {
  if (value_.isEmpty()) return;
  const QSize decode = style_ == Style::header ? QSize(160, 160) : QSize(130, 130);
  picture_ = teacher_pictures::ready(value_, decode);
  if (!picture_.isNull() || value_.startsWith(QStringLiteral("data:image"))) return;
  const int generation = generation_;
  QPointer<TeacherAvatarWidget> self(this);
  runDetached(loadInto(self, value_, decode, [self, generation](const QImage &image) {
    if (!self || self->generation_ != generation) return;
    self->picture_ = image;
    self->update();
  }));
}

void TeacherAvatarWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The brand's navy on the surface, lifted in the dark mode where it would all but vanish.
  const QColor navy = readableAccent(AppTheme::current(), QColor(BrandColors::navy));
  const QColor white(Qt::white);
  const bool light = lightBorder_;
  const QColor fill =
      style_ == Style::header ? withAlpha(white, 0.16) : (light ? withAlpha(white, 0.15) : withAlpha(navy, 0.10));
  const QColor ring =
      style_ == Style::header ? withAlpha(white, 0.65) : (light ? withAlpha(white, 0.60) : withAlpha(navy, 0.20));
  const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath clip;
  clip.addEllipse(circle);
  painter.fillPath(clip, fill);
  if (!picture_.isNull()) {
    painter.save();
    painter.setClipPath(clip);
    const QSize cover = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(QPoint((width() - cover.width()) / 2, (height() - cover.height()) / 2), cover);
    painter.drawImage(target, picture_);
    painter.restore();
  } else {
    const QString icon = style_ == Style::header ? QStringLiteral("person") : QStringLiteral("school");
    const QColor color = light ? white : navy;
    const int side = iconSize();
    painter.drawPixmap(QRect((width() - side) / 2, (height() - side) / 2, side, side),
                       Icons::pixmap(icon, color, side, devicePixelRatioF()));
  }
  painter.setPen(QPen(ring, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
}

#include "moc_teacher_avatar_widget.cpp"
