// The result of one open sheet or dialog, owned by the coroutine that awaits it rather than by
// the widget: a widget destroyed with its window still resolves its awaiting caller (empty),
// instead of leaving it suspended for ever.
#pragma once
#include <QObject>
#include <QCoroSignal>
#include <QCoroTask>
#include <any>
#include <optional>

class ModalOutcome : public QObject {
  Q_OBJECT

 public:
  // The first resolution wins; later ones (a dismissal after a choice) are ignored.
  void resolve(std::any value);
  void dismiss() { resolve(std::any()); }
  bool isResolved() const { return resolved_; }

  // The value as T; empty when dismissed or when the value had another type.
  template <typename T>
  std::optional<T> take() {
    if (T *typed = std::any_cast<T>(&value_)) return std::move(*typed);
    return std::nullopt;
  }

  // Suspends until resolved; returns at once when that already happened.
  QCoro::Task<> wait();

 signals:
  void resolvedSignal();

 private:
  std::any value_;
  bool resolved_ = false;
};
