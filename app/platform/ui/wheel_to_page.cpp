#include "platform/ui/wheel_to_page.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

#include "platform/ui/app_wide_filter.h"

namespace wheel_to_page {

namespace {

bool insideScrollArea(const QWidget *box) {
  for (const QWidget *w = box->parentWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<const QAbstractScrollArea *>(w)) return true;
    if (w->isWindow()) break;
  }
  return false;
}

// Whether the box leaves this wheel to the page.
bool passesOn(const QWidget *box) {
  if (!insideScrollArea(box)) return false;
  if (qobject_cast<const QComboBox *>(box)) return true;
  return !box->hasFocus();
}

class Guard : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *object, QEvent *event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Polish && type != QEvent::Wheel) || !object->isWidgetType() ||
        !(qobject_cast<QComboBox *>(object) || qobject_cast<QAbstractSpinBox *>(object)))
      return false;
    auto *box = static_cast<QWidget *>(object);
    if (type == QEvent::Polish && box->focusPolicy() == Qt::WheelFocus) {
      box->setFocusPolicy(Qt::StrongFocus);
    } else if (type == QEvent::Wheel && passesOn(box)) {
      // Left unaccepted, the application hands the wheel on to the parents under the pointer:
      // the scroll area's view takes it.
      event->ignore();
      return true;
    }
    return false;
  }
};

}  // namespace

void install(QApplication &app) { installAppWideFilterOnce<Guard>(app); }

}  // namespace wheel_to_page
