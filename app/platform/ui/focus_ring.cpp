#include "platform/ui/focus_ring.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QSplitter>
#include <QTabBar>

#include "platform/ui/app_theme.h"
#include "platform/ui/style_role.h"

namespace {

constexpr int kOutside = 3;

// Where the ring is laid: beside the focused widget, in its parent, except in a splitter, which
// would take any new child for one of its panes.
QWidget *ringHolder(const QWidget *target) {
  QWidget *holder = target->parentWidget();
  while (holder && qobject_cast<QSplitter *>(holder)) holder = holder->parentWidget();
  return holder;
}

// The part of the focused widget the ring goes round: a tab bar's current tab, else all of it,
// in the coordinates of the ring's holder.
QRect ringedRect(const QWidget *target, const QWidget *holder) {
  QRect inner = target->rect();
  if (const auto *tabs = qobject_cast<const QTabBar *>(target); tabs && tabs->currentIndex() >= 0)
    inner = tabs->tabRect(tabs->currentIndex());
  return QRect(target->mapTo(holder, inner.topLeft()), inner.size()).adjusted(-kOutside, -kOutside, kOutside, kOutside);
}

int radiusFor(const QWidget *target, const QRect &ring) {
  const QVariant own = target->property("focusRingRadius");
  if (own.isValid()) return own.toInt() + kOutside;
  if (hasStyleRole(target, StyleRole::card)) return 16 + kOutside;
  return std::min(10 + kOutside, ring.height() / 2);
}

class Ring final : public QWidget {
 public:
  explicit Ring(QWidget *target) : QWidget(ringHolder(target)), target_(target) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    target->installEventFilter(this);
    if (auto *tabs = qobject_cast<QTabBar *>(target))
      connect(tabs, &QTabBar::currentChanged, this, [this] { place(); });
    place();
    show();
  }

  QWidget *target() const { return target_; }

  void place() {
    if (!target_ || !target_->isVisible()) {
      hide();
      return;
    }
    setGeometry(ringedRect(target_, parentWidget()));
    raise();
    show();
    update();
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (watched != target_) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::ZOrderChange:
        place();
        break;
      default:
        break;
    }
    return false;
  }

  void paintEvent(QPaintEvent *) override {
    if (!target_) return;
    const ThemeColors c = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int radius = radiusFor(target_, rect());
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c.surface, 4));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    p.setPen(QPen(c.focus, 2));
    p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), radius - 2, radius - 2);
  }

 private:
  QPointer<QWidget> target_;
};

class FocusFollower final : public QObject {
 public:
  explicit FocusFollower(QApplication *app) : QObject(app) {
    connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { follow(now); });
    AppTheme::onSwitch(this, [this] {
      if (ring_) ring_->update();
    });
  }

  static FocusFollower *instance;

  Ring *ring() const { return ring_; }

  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        if (!keyboard_) {
          keyboard_ = true;
          follow(QApplication::focusWidget());
        }
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (keyboard_) {
          keyboard_ = false;
          follow(nullptr);
        }
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void follow(QWidget *now) {
    const bool wanted = keyboard_ && now && !now->isWindow() && ringHolder(now) && focus_ring::serves(now);
    if (ring_ && (!wanted || ring_->target() != now)) {
      ring_->hide();
      ring_->deleteLater();
      ring_ = nullptr;
    }
    if (wanted && !ring_) ring_ = new Ring(now);
  }

  bool keyboard_ = false;
  QPointer<Ring> ring_;
};

FocusFollower *FocusFollower::instance = nullptr;

}  // namespace

namespace focus_ring {

void install(QApplication &app) {
  if (FocusFollower::instance) return;
  FocusFollower::instance = new FocusFollower(&app);
  app.installEventFilter(FocusFollower::instance);
  QObject::connect(FocusFollower::instance, &QObject::destroyed, [] { FocusFollower::instance = nullptr; });
}

bool serves(const QWidget *widget) {
  if (!widget || widget->focusPolicy() == Qt::NoFocus) return false;
  if (widget->property("focusRing").isValid()) return widget->property("focusRing").toBool();
  return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QTabBar *>(widget) ||
         qobject_cast<const QAbstractSlider *>(widget);
}

QWidget *shown() {
  if (!FocusFollower::instance) return nullptr;
  Ring *ring = FocusFollower::instance->ring();
  return ring && ring->isVisible() ? ring : nullptr;
}

}  // namespace focus_ring
