#include "teacher_accounts_ui/claim_teacher_profile_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cloud/cloud_error_text.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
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
  auto *explain = new QLabel(
      QStringLiteral(
          u"إذا كانت لك مذكرات أو صفحة مسجلة باسمك في «دليل المعلمين»، اختر اسمك لربطه بحسابك وتوثيق ملكيتك لجميع المذكرات السابقة والجديدة."),
      this);
  explain->setWordWrap(true);
  layout->addWidget(explain);
  layout->addWidget(new QLabel(QStringLiteral(u"اختر اسمك بالدليل:"), this));
  names_ = new QComboBox(this);
  names_->setObjectName(QStringLiteral("claimName"));
  names_->setPlaceholderText(QStringLiteral(u"اختر اسم المعلم من الدليل..."));
  for (const TeacherInfo &teacher : TeachersService::knownTeachers()) names_->addItem(teacher.name);
  names_->setCurrentIndex(-1);
  layout->addWidget(names_);
  layout->addWidget(new QLabel(QStringLiteral(u"ملاحظة أو رقم تأكيد (اختياري):"), this));
  note_ = new QLineEdit(this);
  note_->setObjectName(QStringLiteral("claimNote"));
  note_->setPlaceholderText(QStringLiteral(u"مثال: رقم الواتساب المسجل بالمذكرة لتسريع التوثيق"));
  layout->addWidget(note_);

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

QCoro::Task<> ClaimTeacherProfileDialog::submitClaim() {
  if (submitting_) co_return;
  if (names_->currentIndex() < 0) {
    SnackBar::show(QStringLiteral(u"يرجى اختيار اسم المعلم من القائمة"));
    co_return;
  }
  QPointer<ClaimTeacherProfileDialog> self(this);
  submitting_ = true;
  send_->setEnabled(false);
  send_->setText(QStringLiteral(u"جاري الإرسال..."));
  std::optional<QString> failure;
  try {
    co_await TeacherAuthService::claimTeacherProfile(note_->text().trimmed(), names_->currentText());
  } catch (const std::exception &) {
    failure =
        cloud_error_text::forCurrentFailure(lcTeacherAccountsUi(), QStringLiteral("ClaimTeacherProfileDialog submit"));
  }
  if (!self) co_return;
  if (failure) {
    submitting_ = false;
    send_->setEnabled(true);
    send_->setText(QStringLiteral(u"إرسال طلب الربط"));
    SnackBar::show(QStringLiteral(u"حدث خطأ: ") + *failure, SnackBarKind::error);
    co_return;
  }
  accept();
  SnackBar::show(QStringLiteral(u"تم إرسال طلب ربط وتوثيق الصفحة بنجاح! سيتم مراجعته وتوثيقك بشارة المعلم المعتمد."),
                 SnackBarKind::success);
}

#include "moc_claim_teacher_profile_dialog.cpp"
