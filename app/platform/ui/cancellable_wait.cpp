#include "platform/ui/cancellable_wait.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "platform/core/arabic_count.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/style_role.h"

namespace {

constexpr int kRefreshMs = 1000;

// The row follows its wait: shown while it runs, its line counting the seconds.
class CancellableWaitView : public QWidget {
 public:
  CancellableWaitView(CancellableWait *wait, QWidget *parent) : QWidget(parent), wait_(wait) {
    setObjectName(QStringLiteral("cancellableWait"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    auto *bar = new QProgressBar(this);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(72, 6);
    row->addWidget(bar, 0, Qt::AlignVCenter);
    status_ = captionLabel(QString(), this, true);
    status_->setObjectName(QStringLiteral("cancellableWaitStatus"));
    row->addWidget(status_, 1);
    auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
    cancel->setObjectName(QStringLiteral("cancellableWaitCancel"));
    setStyleRole(cancel, StyleRole::text);
    cancel->setCursor(Qt::PointingHandCursor);
    row->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, wait, &CancellableWait::cancel);
    connect(wait, &CancellableWait::changed, this, &CancellableWaitView::follow);
    connect(&tick_, &QTimer::timeout, this, &CancellableWaitView::follow);
    tick_.setInterval(kRefreshMs);
    follow();
  }

 private:
  void follow() {
    const bool running = wait_ && wait_->isRunning();
    setVisible(running);
    if (!running) {
      tick_.stop();
      return;
    }
    status_->setText(wait_->statusText());
    if (!tick_.isActive()) tick_.start();
  }

  QPointer<CancellableWait> wait_;
  QLabel *status_ = nullptr;
  QTimer tick_;
};

}  // namespace

QString CancellableWait::statusText() const {
  if (!running_) return {};
  QString text = what_;
  const int mostSeconds = (mostMs_ + 999) / 1000;
  if (mostSeconds > 0) text += QStringLiteral(u" قد يستغرق ذلك حتى ") + arabicCount(mostSeconds, arabic_nouns::second);
  const qint64 gone = clock_.elapsed() / 1000;
  if (gone > 0) text += QStringLiteral(u" (مضت ") + arabicCount(gone, arabic_nouns::second) + QLatin1Char(')');
  return text;
}

std::optional<int> CancellableWait::start(const QString &what, int mostMs) {
  if (running_) return std::nullopt;
  running_ = true;
  what_ = what;
  mostMs_ = mostMs;
  clock_.start();
  const int ticket = ++ticket_;
  emit started();
  emit changed();
  return ticket;
}

void CancellableWait::cancel() {
  if (!running_) return;
  running_ = false;
  emit cancelled();
  emit changed();
}

void CancellableWait::finish(int ticket) {
  if (!runs(ticket)) return;
  running_ = false;
  emit finished();
  emit changed();
}

QWidget *CancellableWait::newView(QWidget *parent) { return new CancellableWaitView(this, parent); }

QString CancellableWait::cancelledMessage() {
  return QStringLiteral(u"أُلغي الانتظار ولم يتغير شيء؛ لن يُستخدم الرد إن وصل بعد ذلك.");
}

namespace cancellable_wait_detail {
void wakeOnCancel(CancellableWait *wait, TaskCompletion *settled) {
  // Queued: the screen resumes from the event loop, never inside the click or a destructor.
  const auto wake = [settled] { emit settled->finished(); };
  QObject::connect(wait, &CancellableWait::cancelled, settled, wake, Qt::QueuedConnection);
  QObject::connect(wait, &QObject::destroyed, settled, wake, Qt::QueuedConnection);
}

void sayCancelled() { SnackBar::show(CancellableWait::cancelledMessage(), SnackBarKind::info); }
}  // namespace cancellable_wait_detail

#include "moc_cancellable_wait.cpp"
