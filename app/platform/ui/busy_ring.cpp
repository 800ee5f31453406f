/*
 * Draws a turning arc as a busy sign, either as a widget of its own or as the icon of a button
 * that is disabled meanwhile. Both forms step an angle by timer and share one paint routine, and
 * their timers run only while they are shown. A busy button carries a child object holding its
 * earlier text, icon and enabled state; that child's presence is what marks the button as busy,
 * and ending the busy state restores the button and deletes it.
 */
#include "platform/ui/busy_ring.h"

#include <QAbstractButton>
#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <algorithm>

#include "platform/ui/app_theme.h"
#include "platform/ui/theme_follower.h"

namespace {

constexpr int kTurnStepMs = 50;
constexpr int kTurnStepDegrees = 24;  // a whole turn in 0.75 s
constexpr int kArcDegrees = 270;
const char *const kButtonRingName = "buttonBusyRing";

int nextAngle(int angle) { return (angle + kTurnStepDegrees) % 360; }

// What a busy button keeps of itself, and the ring that stands in its icon meanwhile. It turns
// only while the button is on screen.
class ButtonRing : public QObject {
 public:
  // The button's state is saved here, so the ring must be created before show() changes text, icon
  // or enabled state.
  ButtonRing(QAbstractButton *button, const QColor &color)
      : QObject(button),
        button_(button),
        color_(color),
        text_(button->text()),
        icon_(button->icon()),
        enabled_(button->isEnabled()),
        turn_(new QTimer(this)) {
    setObjectName(QString::fromLatin1(kButtonRingName));
    turn_->setInterval(kTurnStepMs);
    connect(turn_, &QTimer::timeout, this, [this] {
      angle_ = nextAngle(angle_);
      drawInto();
    });
    button->installEventFilter(this);
    // A button already on screen sends no Show event now, so its timer is started here.
    if (button->isVisible()) turn_->start();
  }

  // May run again while busy: text and colour change, but the state saved at construction stays.
  void show(const QString &busyText, const QColor &color) {
    color_ = color;
    button_->setEnabled(false);
    button_->setText(busyText);
    drawInto();
  }

  // The button as it was before it became busy.
  void giveBack() {
    // Overwrites whatever text, icon or enabled state the button was given while busy.
    button_->removeEventFilter(this);
    button_->setText(text_);
    button_->setIcon(icon_);
    button_->setEnabled(enabled_);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Show) turn_->start();
    if (event->type() == QEvent::Hide) turn_->stop();
    return QObject::eventFilter(watched, event);
  }

 private:
  void drawInto() {
    const int side = std::max(12, button_->iconSize().height());
    // On a display with ratio 2, a 16-pixel icon gets a 32-pixel pixmap, still painted in 16-unit
    // coordinates.
    const qreal ratio = button_->devicePixelRatioF();
    QPixmap picture(QSize(side, side) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // Looked up at each step, so a ring without a valid colour picks up a theme switch while
    // turning.
    const QColor color = color_.isValid() ? color_ : AppTheme::current().onSurfaceVariant;
    BusyRing::paint(painter, QRectF(0, 0, side, side), color, angle_);
    painter.end();
    QIcon icon;
    // Disabled, a button would draw its icon greyed: the ring keeps its own colour.
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Disabled);
    button_->setIcon(icon);
  }

  QAbstractButton *button_;
  QColor color_;
  QString text_;
  QIcon icon_;
  bool enabled_;
  int angle_ = 0;
  QTimer *turn_;
};

// The ring has no meta-object of its own: it is found by its name, which nothing else takes.
ButtonRing *ringOf(const QAbstractButton *button) {
  return static_cast<ButtonRing *>(
      button->findChild<QObject *>(QString::fromLatin1(kButtonRingName), Qt::FindDirectChildrenOnly));
}

}  // namespace

BusyRing::BusyRing(int diameter, QWidget *parent) : QWidget(parent), diameter_(diameter), turn_(new QTimer(this)) {
  setObjectName(QStringLiteral("busyRing"));
  setFixedSize(diameter, diameter);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  turn_->setInterval(kTurnStepMs);
  connect(turn_, &QTimer::timeout, this, [this] {
    angle_ = nextAngle(angle_);
    update();
  });
  followTheme(this, "busyRing", [this] { update(); });
}

void BusyRing::setColor(const QColor &color) {
  color_ = color;
  update();
}

QSize BusyRing::sizeHint() const { return {diameter_, diameter_}; }

void BusyRing::paint(QPainter &painter, const QRectF &box, const QColor &color, int angle) {
  const qreal width = std::max(2.0, box.width() / 9.0);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  // Qt's angles run anticlockwise: a falling start turns the arc clockwise.
  painter.drawArc(box.adjusted(width / 2, width / 2, -width / 2, -width / 2), -angle * 16, kArcDegrees * 16);
  painter.restore();
}

void BusyRing::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  paint(painter, QRectF(rect()), color_.isValid() ? color_ : AppTheme::current().primary, angle_);
}

void BusyRing::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  turn_->start();
}

void BusyRing::hideEvent(QHideEvent *event) {
  QWidget::hideEvent(event);
  turn_->stop();
}

void setButtonBusy(QAbstractButton *button, bool busy, const QString &busyText, const QColor &color) {
  ButtonRing *ring = ringOf(button);
  if (!busy) {
    if (!ring) return;
    ring->giveBack();
    // Deleted at once rather than later, so isButtonBusy is false on return and a new busy state
    // saves the button afresh.
    delete ring;
    return;
  }
  if (!ring) ring = new ButtonRing(button, color);
  ring->show(busyText, color);
}

bool isButtonBusy(const QAbstractButton *button) { return ringOf(button) != nullptr; }

#include "moc_busy_ring.cpp"
