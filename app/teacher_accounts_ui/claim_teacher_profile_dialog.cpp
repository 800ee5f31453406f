/*
 * Offers the directory's names in a list with an optional note, and sends the chosen pair to the
 * account service as a claim. The request runs as a detached coroutine started by the send button,
 * and the dialog may be gone before it ends. A flag admits one request at a time: a failure clears
 * it and leaves the form open for another try, a success closes the dialog.
 */
#include "teacher_accounts_ui/claim_teacher_profile_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_ring.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/icons.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"
#include "platform/ui/style_role.h"
#include "teacher_accounts_ui/teacher_accounts_ui_log.h"

QCoro::Task<> ClaimTeacherProfileDialog::show(QWidget *context) {
  co_await DialogHelper::run(new ClaimTeacherProfileDialog(context));
}

ClaimTeacherProfileDialog::ClaimTeacherProfileDialog(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("claimTeacherProfileDialog"));
  setLayoutDirection(Qt::RightToLeft);
  setMinimumWidth(460);
  setWindowTitle(QStringLiteral(u"ربط وتوثيق صفحتي بالدليل"));
  auto *layout = new QVBoxLayout(this);
  auto *head = new QHBoxLayout;
  auto *icon = new QLabel(this);
  icon->setPixmap(Icons::pixmap(QStringLiteral("verified_user"), AppTheme::current().brand, 24, devicePixelRatioF()));
  auto *title = new QLabel(windowTitle(), this);
  setTextRole(title, TextRole::title);
  head->addWidget(icon);
  head->addWidget(title, 1);
  layout->addLayout(head);
  // The body scrolls when the dialog is shorter than it; the title and the buttons stay.
  auto *body = new QWidget;
  // The body starts without a parent; setWidget below hands it to the scroll area, which then owns
  // it and the fields in it.
  auto *fields = new QVBoxLayout(body);
  fields->setContentsMargins(0, 0, 0, 0);
  auto *explain = new QLabel(
      QStringLiteral(
          u"إذا كانت لك مذكرات أو صفحة مسجلة باسمك في «دليل المعلمين»، اختر اسمك لربطه بحسابك وتوثيق ملكيتك لجميع المذكرات السابقة والجديدة."),
      body);
  explain->setWordWrap(true);
  fields->addWidget(explain);
  fields->addWidget(new QLabel(QStringLiteral(u"اختر اسمك بالدليل:"), body));
  names_ = new QComboBox(body);
  names_->setObjectName(QStringLiteral("claimName"));
  names_->setPlaceholderText(QStringLiteral(u"اختر اسم المعلم من الدليل..."));
  for (const TeacherInfo &teacher : TeachersService::knownTeachers()) names_->addItem(teacher.name);
  // Index -1 means nothing is chosen: the placeholder shows, and submitClaim refuses until a name
  // is picked.
  names_->setCurrentIndex(-1);
  fields->addWidget(names_);
  fields->addWidget(new QLabel(QStringLiteral(u"ملاحظة أو رقم تأكيد (اختياري):"), body));
  note_ = new QLineEdit(body);
  note_->setObjectName(QStringLiteral("claimNote"));
  note_->setPlaceholderText(QStringLiteral(u"مثال: رقم الواتساب المسجل بالمذكرة لتسريع التوثيق"));
  fields->addWidget(note_);
  fields->addStretch(1);
  auto *scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("claimBody"));
  scroll->setWidget(body);
  // The body follows the viewport's width, so the explanation wraps instead of running past the
  // edge, where no horizontal bar could reach it.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(scroll, 1);

  auto *actions = new QHBoxLayout;
  actions->addStretch(1);
  auto *cancel = new QPushButton(QStringLiteral(u"إلغاء"), this);
  setStyleRole(cancel, StyleRole::text);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  send_ = new QPushButton(QStringLiteral(u"إرسال طلب الربط"), this);
  send_->setObjectName(QStringLiteral("sendClaim"));
  connect(send_, &QPushButton::clicked, this, [this] { runDetached(submitClaim()); });
  actions->addWidget(cancel);
  actions->addWidget(send_);
  layout->addLayout(actions);
}

// The flag is tested first and set before the first suspension, so a second call during a running
// request returns without sending anything. The name goes out exactly as the list shows it; the
// note is trimmed and may be empty.
QCoro::Task<> ClaimTeacherProfileDialog::submitClaim() {
  if (submitting_) co_return;
  if (names_->currentIndex() < 0) {
    SnackBar::show(QStringLiteral(u"يرجى اختيار اسم المعلم من القائمة"));
    co_return;
  }
  // The dialog can be destroyed while the request is awaited. This pointer lives in the
  // coroutine's frame, so it can still be read then, while members cannot.
  QPointer<ClaimTeacherProfileDialog> self(this);
  submitting_ = true;
  setButtonBusy(send_, true);
  std::optional<QString> failure;
  try {
    co_await TeacherAuthService::claimTeacherProfile(note_->text().trimmed(), names_->currentText());
  } catch (const std::exception &) {
    // The handler only makes the text, while the exception is still the current one; the widgets
    // wait until `self` has been checked.
    failure =
        cloud_error_text::forCurrentFailure(lcTeacherAccountsUi(), QStringLiteral("ClaimTeacherProfileDialog submit"));
  }
  if (!self) co_return;
  // Both the flag and the button must be reset, or no retry could start. The chosen name and the
  // note stay as they were.
  if (failure) {
    submitting_ = false;
    setButtonBusy(send_, false);
    SnackBar::show(QStringLiteral(u"حدث خطأ: ") + *failure, SnackBarKind::error);
    co_return;
  }
  // submitting_ stays true after a success, so a further call on this dialog sends nothing.
  accept();
  SnackBar::show(QStringLiteral(u"تم إرسال طلب ربط وتوثيق الصفحة بنجاح! سيتم مراجعته وتوثيقك بشارة المعلم المعتمد."),
                 SnackBarKind::success);
}

#include "moc_claim_teacher_profile_dialog.cpp"
