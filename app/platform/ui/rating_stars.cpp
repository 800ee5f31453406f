#include "platform/ui/rating_stars.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>

#include "platform/core/theme_accents.h"

namespace {
constexpr double kGapShare = 0.2;  // the room between two stars, as a share of a star's side

// A five-pointed star filling a square, its top point up.
QPainterPath starPath(const QRectF &box) {
  QPainterPath path;
  const QPointF centre = box.center();
  const double outer = box.width() / 2;
  const double inner = outer * 0.45;
  for (int point = 0; point < 10; ++point) {
    const double radius = point % 2 == 0 ? outer : inner;
    const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
    const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle) + outer * 0.06);
    if (point == 0)
      path.moveTo(at);
    else
      path.lineTo(at);
  }
  path.closeSubpath();
  return path;
}
}  // namespace

RatingStars::RatingStars(int count, QWidget *parent)
    : QWidget(parent), count_(std::max(1, count)), color_(QColor(ThemeAccents::gold)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  describe();
}

void RatingStars::setFilled(int filled) {
  filled_ = std::clamp(filled, 0, count_);
  describe();
  update();
}

void RatingStars::setStarSize(int pixels) {
  size_ = std::max(6, pixels);
  updateGeometry();
  update();
}

void RatingStars::setColor(const QColor &color) {
  color_ = color;
  update();
}

void RatingStars::setPickable(bool pickable) {
  pickable_ = pickable;
  setFocusPolicy(pickable ? Qt::StrongFocus : Qt::NoFocus);
  setCursor(pickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize RatingStars::sizeHint() const {
  const int gap = int(std::lround(size_ * kGapShare));
  return {count_ * size_ + (count_ - 1) * gap + 2, size_ + 2};
}

QRect RatingStars::starRect(int index) const {
  const int gap = int(std::lround(size_ * kGapShare));
  const int rowWidth = count_ * size_ + (count_ - 1) * gap;
  const int left = (width() - rowWidth) / 2;
  const int top = (height() - size_) / 2;
  // The first star where reading starts: the right edge in a right-to-left layout.
  const int slot = isRightToLeft() ? count_ - 1 - index : index;
  return {left + slot * (size_ + gap), top, size_, size_};
}

void RatingStars::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < count_; ++i) {
    const QPainterPath star = starPath(QRectF(starRect(i)).adjusted(1, 1, -1, -1));
    if (i < filled_) {
      painter.fillPath(star, color_);
    } else {
      painter.setPen(QPen(color_, std::max(1.2, size_ / 14.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(star);
    }
  }
  if (hasFocus()) {
    painter.setPen(QPen(color_, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void RatingStars::mousePressEvent(QMouseEvent *event) {
  if (!pickable_ || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  for (int i = 0; i < count_; ++i) {
    // Each star takes the gap beside it, so a click between two stars still counts.
    if (starRect(i).adjusted(-size_ / 8, 0, size_ / 8, 0).contains(event->position().toPoint())) {
      pick(i + 1);
      return;
    }
  }
}

void RatingStars::keyPressEvent(QKeyEvent *event) {
  if (!pickable_) return QWidget::keyPressEvent(event);
  // The arrow that points along the reading gives one star more.
  const int forward = isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
  const int back = isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
  if (event->key() == forward || event->key() == Qt::Key_Up)
    pick(std::min(count_, filled_ + 1));
  else if (event->key() == back || event->key() == Qt::Key_Down)
    pick(std::max(1, filled_ - 1));
  else if (event->key() == Qt::Key_Home)
    pick(1);
  else if (event->key() == Qt::Key_End)
    pick(count_);
  else
    QWidget::keyPressEvent(event);
}

void RatingStars::changeEvent(QEvent *event) {
  if (event->type() == QEvent::LayoutDirectionChange) update();
  QWidget::changeEvent(event);
}

void RatingStars::pick(int stars) {
  setFilled(stars);
  emit rated(filled_);
}

void RatingStars::describe() { setAccessibleName(QStringLiteral(u"التقييم %1 من %2").arg(filled_).arg(count_)); }

#include "moc_rating_stars.cpp"
