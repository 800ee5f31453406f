// Bottom sheets: a panel that slides up from the bottom of the window over a dimmed backdrop,
// as a widget on the window (not a window of its own). The caller awaits the result: the value
// its content finishes with, or nothing when the user presses Esc or clicks outside.
#pragma once
#include <QCoroTask>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>

#include "platform/ui/modal_outcome.h"

class BottomSheet {
 public:
  // Takes ownership of content. Resolves empty at once when parent is null.
  template <typename T>
  static QCoro::Task<std::optional<T>> show(QWidget *parent, QWidget *content) {
    ModalOutcome outcome;
    open(parent, content, &outcome);
    co_await outcome.wait();
    co_return outcome.take<T>();
  }

  // Called by the content (or any widget inside it): closes the sheet with value.
  template <typename T>
  static void finish(QWidget *from, T value) {
    close(from, std::any(std::move(value)));
  }
  // Closes the sheet without a value.
  static void dismiss(QWidget *from) { close(from, std::any()); }

  // Asked before the user's way out (Esc, a click outside) closes the sheet: a sheet holding
  // typed work asks before dropping it. The content owns the check; false keeps the sheet open.
  using LeaveCheck = std::function<QCoro::Task<bool>()>;
  static void setLeaveCheck(QWidget *content, LeaveCheck check);

  // A sheet that always takes this share of the window's height (at most nine tenths), however
  // much its content holds: a long list scrolls inside it, a short one leaves room below.
  static void setHeightShare(QWidget *content, double share);

 private:
  static void open(QWidget *parent, QWidget *content, ModalOutcome *outcome);
  static void close(QWidget *from, std::any value);
};
