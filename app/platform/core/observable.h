// A value that screens rebuild from: read it, set it, listen to its changes. Listeners are tied
// to a context object and fall silent when that object dies, so a closed screen never hears a
// later change.
#pragma once
#include <QObject>
#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/core/observable_notifier.h"

template <typename T>
class Observable {
 public:
  Observable() : Observable(T{}) {}
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable &) = delete;
  Observable &operator=(const Observable &) = delete;

  const T &value() const { return value_; }

  // Types that can be compared change (and notify) only when the new value differs; others
  // notify on every set, since there is no way to tell.
  void set(T next) {
    if constexpr (std::equality_comparable<T>) {
      if (value_ == next) return;
    }
    value_ = std::move(next);
    emit notifier_->changed();
  }

  // Calls fn with the new value (or with nothing, when fn takes no argument) after each change,
  // until context is destroyed or the returned connection is disconnected.
  template <typename Fn>
  QMetaObject::Connection listen(QObject *context, Fn fn) const {
    return QObject::connect(notifier_.get(), &ObservableNotifier::changed, context,
                            [this, fn = std::move(fn)]() mutable {
                              if constexpr (std::is_invocable_v<Fn &, const T &>) {
                                fn(value_);
                              } else {
                                (void)this;  // captured for the other branch
                                fn();
                              }
                            });
  }

  // For code that wants the bare Qt signal (for example to await it).
  ObservableNotifier *notifier() const { return notifier_.get(); }

 private:
  T value_;
  std::unique_ptr<ObservableNotifier> notifier_ = std::make_unique<ObservableNotifier>();
};
