// The one dialog of long work that runs off the window's thread (off_thread_work.h): window
// modal over the screen that started it, it says what is being done, shows a bar (endless while
// the size of the work is not known, then how far it is), the step ("جارٍ كتابة الصفحة 12 من 346")
// and "إلغاء", which stops the work at its next step. The window behind keeps drawing. It opens a
// moment after the work starts, so work that ends at once shows nothing, and it goes when the
// work ends, however it ends.
//
//   auto progress = std::make_shared<WorkProgress>();
//   const QByteArray bytes = co_await WorkProgressDialog::runWhile(
//       this, QStringLiteral(u"جارٍ تجهيز كشف التحصيل..."), progress, Builder::buildPdfBytes(..., progress));
//   if (progress->isCancelled()) { SnackBar::show(WorkProgressDialog::cancelledMessage()); co_return; }
#pragma once
#include <QCoroTask>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "platform/core/work_progress.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WorkProgressDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kOpenAfterMs = 300;

  // Awaits `work` (started already, telling its steps to `progress`) under the dialog.
  template <typename T>
  static QCoro::Task<T> runWhile(QWidget *parent, QString what, std::shared_ptr<WorkProgress> progress,
                                 QCoro::Task<T> work) {
    const Shown shown(parent ? new WorkProgressDialog(parent, what, std::move(progress)) : nullptr);
    co_return co_await std::move(work);
  }

  // The step as the dialog words it; empty while the work prepares.
  static QString stepText(const WorkProgress &progress);
  // What a screen says after a cancel: nothing was saved.
  static QString cancelledMessage();

  // Closing the dialog (its close button, Escape) cancels as "إلغاء" does.
  void reject() override;

 private:
  // Closes the dialog when the work ends, the await with it.
  class Shown {
   public:
    explicit Shown(WorkProgressDialog *dialog) : dialog_(dialog) {}
    ~Shown();
    Shown(const Shown &) = delete;
    Shown &operator=(const Shown &) = delete;

   private:
    QPointer<WorkProgressDialog> dialog_;
  };

  WorkProgressDialog(QWidget *parent, const QString &what, std::shared_ptr<WorkProgress> progress);
  void follow();
  void cancel();

  std::shared_ptr<WorkProgress> progress_;
  QProgressBar *bar_ = nullptr;
  QLabel *step_ = nullptr;
  QPushButton *cancel_ = nullptr;
  QTimer opening_;
  QTimer refresh_;
};
