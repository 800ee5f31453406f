// Modal dialogs awaited as tasks: the dialog opens window-modal and the caller's coroutine
// resumes when it closes, with no nested event loop. The dialog is deleted afterwards.
#pragma once
#include <QCoroTask>
#include <QDialog>
#include <any>
#include <optional>

#include "platform/ui/modal_outcome.h"

class DialogHelper {
 public:
  // QDialog::Accepted or QDialog::Rejected (Rejected when the dialog is destroyed unclosed).
  static QCoro::Task<int> run(QDialog *dialog);

  // The value the dialog's content finishes with; empty when it is rejected or closed.
  template <typename T>
  static QCoro::Task<std::optional<T>> ask(QDialog *dialog) {
    ModalOutcome outcome;
    open(dialog, &outcome, false);
    co_await outcome.wait();
    co_return outcome.take<T>();
  }

  // Called by a widget inside a dialog opened with ask: accepts it with value.
  template <typename T>
  static void finish(QWidget *from, T value) {
    close(from, std::any(std::move(value)));
  }

  // A yes/no question: true only for the confirm button; the other button ("إلغاء" unless
  // another label is given) and closing mean no. A destructive action gets a red filled
  // confirm button.
  static QCoro::Task<bool> confirm(QWidget *parent, const QString &title, const QString &message,
                                   const QString &confirmLabel, bool destructive = false,
                                   const QString &noLabel = QString());

 private:
  static void open(QDialog *dialog, ModalOutcome *outcome, bool resultCodeIsValue);
  static void close(QWidget *from, std::any value);
};
