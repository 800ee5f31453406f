#include "platform/ui/keyboard_press.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/app_wide_filter.h"

namespace {

bool isEnter(const QKeyEvent *key) {
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

// Whether Qt leaves Enter on this focused button unanswered.
bool enterIsIgnoredBy(const QAbstractButton *button) {
  if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) return false;
  if (const auto *push = qobject_cast<const QPushButton *>(button)) return !push->autoDefault() && !push->isDefault();
  return true;
}

class EnterPressesButtons final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto *button = qobject_cast<QAbstractButton *>(watched);
    auto *key = static_cast<QKeyEvent *>(event);
    if (!button || !button->hasFocus() || !isEnter(key) || key->isAutoRepeat() || !enterIsIgnoredBy(button))
      return false;
    if (button->isEnabled()) button->animateClick();
    return true;
  }
};

// Sends Enter in the fields it watches to its button.
class FormSubmit final : public QObject {
 public:
  FormSubmit(QAbstractButton *button, QObject *owner) : QObject(owner), button_(button) {}
  bool eventFilter(QObject *, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!isEnter(key) || !button_) return false;
    if (!key->isAutoRepeat() && button_->isEnabled() && button_->isVisible()) button_->click();
    return true;
  }

 private:
  QPointer<QAbstractButton> button_;
};

// Presses a widget that is not a button when the keyboard asks.
class KeyboardPress final : public QObject {
 public:
  KeyboardPress(std::function<void()> press, QObject *owner) : QObject(owner), press_(std::move(press)) {}
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool space = key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier;
    if (!(space || isEnter(key))) return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (!key->isAutoRepeat() && widget->isEnabled() && press_) press_();
    return true;
  }

 private:
  std::function<void()> press_;
};

}  // namespace

namespace keyboard_press {

void pressableByKeyboard(QWidget *widget, std::function<void()> press) {
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setProperty("focusRing", true);
  widget->installEventFilter(new KeyboardPress(std::move(press), widget));
}

void install(QApplication &app) { installAppWideFilterOnce<EnterPressesButtons>(app); }

void enterPresses(QAbstractButton *button, const QList<QWidget *> &fields) {
  for (QWidget *field : fields) field->installEventFilter(new FormSubmit(button, field));
}

}  // namespace keyboard_press
