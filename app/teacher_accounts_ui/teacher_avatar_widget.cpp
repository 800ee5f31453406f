/*
 * Shows a teacher's picture cropped to a circle, or an icon while there is none. Setting a value
 * clears the old picture, asks the loader for one that is ready and otherwise starts a detached
 * load that repaints on arrival. A generation number ties each load to the value it was started
 * for. The drawing is a free function that takes all it needs as arguments, so it works on any
 * painter.
 */
#include "teacher_accounts_ui/teacher_avatar_widget.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/icons.h"
#include "platform/ui/readable_accent.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {

// A free coroutine with its arguments by value: nothing in its frame depends on the widget, which
// may be destroyed during the wait.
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

// The generation must rise before startLoading captures it. It rises for an empty value too, so a
// load still running cannot bring back a picture that was cleared.
void TeacherAvatarWidget::setImageValue(const QString &value) {
  value_ = value;
  picture_ = QImage();
  ++generation_;
  startLoading();
  update();
}

// Rounded down: a radius of 30 gives 31 in the header style and 28 otherwise.
int TeacherAvatarWidget::iconSize() const { return int(radius_ * (style_ == Style::header ? 1.05 : 0.95)); }

void TeacherAvatarWidget::startLoading() {
  if (value_.isEmpty()) return;
  const QSize decode = style_ == Style::header ? QSize(160, 160) : QSize(130, 130);
  picture_ = teacher_pictures::ready(value_, decode);
  // A "data:image" value gets no second attempt: if it is not ready at once, the icon stays.
  if (!picture_.isNull() || value_.startsWith(QStringLiteral("data:image"))) return;
  const int generation = generation_;
  QPointer<TeacherAvatarWidget> self(this);
  runDetached(loadInto(self, value_, decode, [self, generation](const QImage &image) {
    // If A loads under generation 1 and B is set meanwhile, A's late image finds generation 2 and
    // is dropped.
    if (!self || self->generation_ != generation) return;
    self->picture_ = image;
    self->update();
  }));
}

void paintTeacherAvatar(QPainter &painter, const QRect &box, const QImage &picture, bool lightBorder,
                        TeacherAvatarWidget::Style style, int iconSide, qreal pixelRatio) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The brand's navy on the surface, lifted in the dark mode where it would all but vanish.
  const QColor navy = readableAccent(AppTheme::current(), QColor(BrandColors::navy));
  const QColor white(Qt::white);
  const bool light = lightBorder;
  const bool header = style == TeacherAvatarWidget::Style::header;
  // The header style outranks lightBorder here. The fill also lies under a picture and shows
  // through its transparent parts.
  const QColor fill = header ? withAlpha(white, 0.16) : (light ? withAlpha(white, 0.15) : withAlpha(navy, 0.10));
  const QColor ring = header ? withAlpha(white, 0.65) : (light ? withAlpha(white, 0.60) : withAlpha(navy, 0.20));
  // Half of the 2 pixel ring falls outside its path, so the inset of 1 keeps it within the box.
  const QRectF circle = QRectF(box).adjusted(1, 1, -1, -1);
  QPainterPath clip;
  clip.addEllipse(circle);
  painter.fillPath(clip, fill);
  if (!picture.isNull()) {
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    // Scaled to cover, then centred: a 200x100 picture in a 40x40 box becomes 80x40 at x offset
    // -20, losing 20 pixels on each side.
    const QSize cover = picture.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    const QRect target(
        QPoint(box.x() + (box.width() - cover.width()) / 2, box.y() + (box.height() - cover.height()) / 2), cover);
    painter.drawImage(target, picture);
    painter.restore();
  } else {
    const QString icon = header ? QStringLiteral("person") : QStringLiteral("school");
    const QColor color = light ? white : navy;
    painter.drawPixmap(
        QRect(box.x() + (box.width() - iconSide) / 2, box.y() + (box.height() - iconSide) / 2, iconSide, iconSide),
        Icons::pixmap(icon, color, iconSide, pixelRatio));
  }
  // Drawn last, over the picture's edge, and after the clip is undone, which would cut off the
  // ring's outer half.
  painter.setPen(QPen(ring, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(circle);
  painter.restore();
}

void TeacherAvatarWidget::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  paintTeacherAvatar(painter, rect(), picture_, lightBorder_, style_, iconSize(), devicePixelRatioF());
}

#include "moc_teacher_avatar_widget.cpp"
