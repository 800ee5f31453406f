#include "platform/ui/work_progress_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/arabic_count.h"
#include "platform/ui/style_role.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"

namespace {
// Often enough for the bar to move smoothly; the steps themselves are atomics read here.
constexpr int kRefreshMs = 100;

QString countOf(const WorkProgress &progress, int count) {
  return progress.unit() == WorkProgress::Unit::pages ? arabicCount(count, arabic_nouns::page) : QString::number(count);
}
}  // namespace

WorkProgressDialog::WorkProgressDialog(QWidget *parent, const QString &what, std::shared_ptr<WorkProgress> progress)
    : QDialog(parent->window()), progress_(std::move(progress)) {
  setObjectName(QStringLiteral("workProgressDialog"));
  setWindowTitle(what);
  setWindowModality(Qt::WindowModal);
  auto *layout = new QVBoxLayout(this);
  auto *heading = textLabel(what, TextRole::subtitle, this, true);
  heading->setObjectName(QStringLiteral("workProgressWhat"));
  layout->addWidget(heading);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("workProgressBar"));
  bar_->setTextVisible(false);
  bar_->setRange(0, 0);
  bar_->setMinimumWidth(320);
  layout->addWidget(bar_);
  step_ = captionLabel(QString(), this, true);
  step_->setObjectName(QStringLiteral("workProgressStep"));
  layout->addWidget(step_);
  auto *buttons = new QDialogButtonBox(this);
  cancel_ = new QPushButton(QStringLiteral(u"إلغاء"));
  cancel_->setObjectName(QStringLiteral("workProgressCancel"));
  setStyleRole(cancel_, StyleRole::text);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  connect(cancel_, &QPushButton::clicked, this, &WorkProgressDialog::cancel);
  layout->addWidget(buttons);

  opening_.setSingleShot(true);
  opening_.setInterval(kOpenAfterMs);
  connect(&opening_, &QTimer::timeout, this, [this] {
    follow();
    open();
    refresh_.start();
  });
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &WorkProgressDialog::follow);
  opening_.start();
}

WorkProgressDialog::Shown::~Shown() {
  if (!dialog_) return;  // its window went first
  dialog_->opening_.stop();
  dialog_->refresh_.stop();
  dialog_->hide();
  dialog_->deleteLater();
}

QString WorkProgressDialog::stepText(const WorkProgress &progress) {
  const int done = progress.done(), total = progress.total();
  switch (progress.stage()) {
    case WorkProgress::Stage::preparing:
      return {};
    case WorkProgress::Stage::layingOut:
      return total > 0 ? QStringLiteral(u"جارٍ ترتيب الصفحات: %1 من %2").arg(done).arg(total)
                       : QStringLiteral(u"جارٍ ترتيب الصفحات: ") + countOf(progress, done);
    case WorkProgress::Stage::writing:
      return progress.unit() == WorkProgress::Unit::pages
                 ? QStringLiteral(u"جارٍ كتابة الصفحة %1 من %2").arg(std::min(done + 1, total)).arg(total)
                 : QStringLiteral(u"%1 من %2").arg(done).arg(total);
  }
  return {};
}

QString WorkProgressDialog::cancelledMessage() { return QStringLiteral(u"تم الإلغاء، ولم يُحفظ أي ملف."); }

void WorkProgressDialog::follow() {
  if (progress_->isCancelled()) {
    step_->setText(QStringLiteral(u"جارٍ الإلغاء..."));
    return;
  }
  const int total = progress_->total();
  if (total > 0) {
    bar_->setRange(0, total);
    bar_->setValue(std::min(progress_->done(), total));
  } else {
    bar_->setRange(0, 0);
  }
  step_->setText(stepText(*progress_));
}

void WorkProgressDialog::cancel() {
  progress_->cancel();
  cancel_->setEnabled(false);
  follow();
}

void WorkProgressDialog::reject() { cancel(); }

#include "moc_work_progress_dialog.cpp"
