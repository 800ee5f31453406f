#include "platform/ui/drag_scroll.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QTextEdit>

#include "platform/ui/app_wide_filter.h"

namespace drag_scroll {

namespace {

// A pointer of its own that says the widget is dragged, resized or has text to select.
bool pointerSaysDrag(const QWidget *widget) {
  if (!widget->testAttribute(Qt::WA_SetCursor)) return false;
  switch (widget->cursor().shape()) {
    case Qt::IBeamCursor:
    case Qt::CrossCursor:
    case Qt::SizeVerCursor:
    case Qt::SizeHorCursor:
    case Qt::SizeBDiagCursor:
    case Qt::SizeFDiagCursor:
    case Qt::SizeAllCursor:
    case Qt::SplitVCursor:
    case Qt::SplitHCursor:
    case Qt::OpenHandCursor:
    case Qt::ClosedHandCursor:
    case Qt::DragMoveCursor:
    case Qt::DragCopyCursor:
    case Qt::DragLinkCursor:
      return true;
    default:
      return false;
  }
}

bool selectsText(Qt::TextInteractionFlags flags) { return flags & Qt::TextSelectableByMouse; }

bool dragsByItself(const QWidget *widget) {
  if (pointerSaysDrag(widget)) return true;
  if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget) ||
      qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QHeaderView *>(widget) ||
      qobject_cast<const QSplitterHandle *>(widget))
    return true;
  if (const auto *label = qobject_cast<const QLabel *>(widget)) return selectsText(label->textInteractionFlags());
  if (const auto *text = qobject_cast<const QTextEdit *>(widget))
    return !text->isReadOnly() || selectsText(text->textInteractionFlags());
  if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
    return !text->isReadOnly() || selectsText(text->textInteractionFlags());
  if (const auto *view = qobject_cast<const QAbstractItemView *>(widget)) {
    const auto mode = view->selectionMode();
    return view->dragEnabled() || mode == QAbstractItemView::ExtendedSelection ||
           mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ContiguousSelection;
  }
  return false;
}

// The scroll area whose view shows the widget (the view itself, or a widget on it).
QAbstractScrollArea *areaShowing(QWidget *widget) {
  for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
    auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget());
    if (area && area->viewport() == w) return area;
  }
  return nullptr;
}

// Whether a drag that starts on the widget is the widget's own, up to the first area around it.
bool keepsItsDrag(QWidget *widget) {
  if (widget->window()->windowType() == Qt::Popup) return true;
  QAbstractScrollArea *area = areaShowing(widget);
  if (!area) return true;
  for (QWidget *w = widget; w; w = w->parentWidget()) {
    if (dragsByItself(w)) return true;
    if (w == area) return false;
  }
  return false;
}

// The bar an area scrolls by along the way, when it has room to scroll that way. An area that
// never shows a bar that way (a row of chips a little taller than its strip) is not scrolled so.
QHash<const QAbstractScrollArea *, std::function<void()>> &pullActions() {
  static QHash<const QAbstractScrollArea *, std::function<void()>> actions;
  return actions;
}

QScrollBar *barAlong(QAbstractScrollArea *area, Qt::Orientation along) {
  const bool vertical = along == Qt::Vertical;
  if ((vertical ? area->verticalScrollBarPolicy() : area->horizontalScrollBarPolicy()) == Qt::ScrollBarAlwaysOff)
    return nullptr;
  QScrollBar *bar = vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
  return bar && bar->maximum() > bar->minimum() ? bar : nullptr;
}

class DragScroll : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject *object, QEvent *event) override {
    if (cancelling_ || !object->isWidgetType()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        pressed(static_cast<QWidget *>(object), static_cast<QMouseEvent *>(event));
        return false;
      case QEvent::MouseMove:
        return moved(static_cast<QMouseEvent *>(event));
      case QEvent::MouseButtonRelease:
        return released(static_cast<QMouseEvent *>(event));
      default:
        return false;
    }
  }

 private:
  void pressed(QWidget *widget, const QMouseEvent *press) {
    const QPoint at = press->globalPosition().toPoint();
    // The same press handed on to a parent that the widget under the pointer left it to: the
    // widget under the pointer decided.
    if (pressedFirst_ && widget->isAncestorOf(pressedFirst_) && press->timestamp() == pressTime_ && at == pressAt_)
      return;
    reset();
    pressedFirst_ = widget;
    pressTime_ = press->timestamp();
    pressAt_ = at;
    if (press->button() != Qt::LeftButton || press->modifiers() != Qt::NoModifier || keepsItsDrag(widget)) return;
    pressed_ = widget;
  }

  bool moved(const QMouseEvent *move) {
    if (!pressed_) return false;
    if (!(move->buttons() & Qt::LeftButton)) {
      reset();
      return false;
    }
    const QPoint travel = move->globalPosition().toPoint() - pressAt_;
    if (!area_ && !startScrolling(travel)) return false;
    if (!area_) return true;  // the area went while it was dragged
    const int shift = along_ == Qt::Vertical ? -travel.y() : (area_->isRightToLeft() ? travel.x() : -travel.x());
    QScrollBar *bar = barAlong(area_, along_);
    if (bar) bar->setValue(startValue_ + shift);
    // How far the pointer went on past the top of a list that can be pulled.
    const int top = bar ? bar->minimum() : startValue_;
    pulled_ = along_ == Qt::Vertical && pullActions().contains(area_) && top - (startValue_ + shift) >= pullPixels;
    return true;
  }

  bool released(const QMouseEvent *release) {
    const bool wasScrolling = scrolling_;
    if (release->button() != Qt::LeftButton && (release->buttons() & Qt::LeftButton)) return wasScrolling;
    const std::function<void()> pull = pulled_ && area_ ? pullActions().value(area_) : std::function<void()>();
    reset();
    if (pull) pull();
    return wasScrolling;
  }

  // Starts once the pointer went further than a drag's start, along a way an area can scroll.
  bool startScrolling(const QPoint &travel) {
    if (travel.manhattanLength() < QApplication::startDragDistance()) return false;
    const Qt::Orientation along = qAbs(travel.y()) >= qAbs(travel.x()) ? Qt::Vertical : Qt::Horizontal;
    // A drag down may also pull a list that cannot scroll (or is at its top) past its top.
    const bool downwards = along == Qt::Vertical && travel.y() > 0;
    QAbstractScrollArea *area = nullptr;
    for (QWidget *w = pressed_; w && !area; w = w->parentWidget()) {
      QAbstractScrollArea *around = areaShowing(w);
      if (!around) break;
      QScrollBar *bar = barAlong(around, along);
      const bool atTop = !bar || bar->value() == bar->minimum();
      const bool pullable = downwards && atTop && pullActions().contains(around);
      if (bar || pullable) area = around;
      w = around;
    }
    if (!area) {
      reset();  // nothing to scroll that way: the drag is the widget's
      return false;
    }
    area_ = area;
    along_ = along;
    scrolling_ = true;
    QScrollBar *bar = barAlong(area, along);
    startValue_ = bar ? bar->value() : 0;
    cancelPress();
    return true;
  }

  // The widget that took the press lets go of it far from itself, which no widget counts as a
  // click (as Qt's own flick gesture does).
  void cancelPress() {
    if (!pressed_) return;
    const QPointF far(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QMouseEvent letGo(QEvent::MouseButtonRelease, far, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    cancelling_ = true;
    QApplication::sendEvent(pressed_, &letGo);
    cancelling_ = false;
  }

  void reset() {
    pressed_ = nullptr;
    area_ = nullptr;
    scrolling_ = false;
    pulled_ = false;
  }

  QPointer<QWidget> pressedFirst_;  // the widget under the pointer, whether it keeps the drag or not
  QPointer<QWidget> pressed_;       // the same, when its drag may scroll
  quint64 pressTime_ = 0;
  QPoint pressAt_;
  QPointer<QAbstractScrollArea> area_;
  Qt::Orientation along_ = Qt::Vertical;
  int startValue_ = 0;
  bool scrolling_ = false;
  bool pulled_ = false;  // far enough past the top of a list that can be pulled
  bool cancelling_ = false;
};

}  // namespace

void install(QApplication &app) { installAppWideFilterOnce<DragScroll>(app); }

void setPullAction(QAbstractScrollArea *area, std::function<void()> action) {
  if (!area) return;
  if (!pullActions().contains(area))
    QObject::connect(area, &QObject::destroyed, QCoreApplication::instance(), [area] { pullActions().remove(area); });
  pullActions().insert(area, std::move(action));
}

}  // namespace drag_scroll
