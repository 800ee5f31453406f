#include "services_ui/email_verification_dialog.h"

#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/bidi_text.h"
#include "platform/core/detached_task.h"
#include "platform/core/folders.h"
#include "platform/ui/text_role.h"
#include "platform/ui/dialog_helper.h"
#include "platform/ui/style_role.h"
#include "platform/core/log.h"
#include "services_ui/services_ui_log.h"

namespace email_verification {

namespace {

class VerificationDialog : public QDialog {
 public:
  VerificationDialog(QWidget *parent, const QString &email) : QDialog(parent) {
    setObjectName(QStringLiteral("emailVerificationDialog"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral(u"تفعيل البريد الإلكتروني"));
    setMinimumWidth(460);
    auto *column = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral(u"✉ تفعيل البريد الإلكتروني"), this);
    setTextRole(title, TextRole::subtitle);
    column->addWidget(title);
    const QString outbox = QDir::toNativeSeparators(QDir(Folders::appData()).filePath(QStringLiteral("cloud_outbox")));
    auto *text = text_ =
        new QLabel(QStringLiteral(u"البيانات محفوظة على هذا الجهاز ولا يُرسَل منه بريد، فحُفظت رسالة التفعيل إلى (") +
                       bidi::isolateLeftToRight(email) + QStringLiteral(u") ملفاً في المجلد:\n") +
                       bidi::isolateLeftToRight(outbox) +
                       QStringLiteral(u"\n\nافتح الرسالة وانسخ رمز التفعيل أو الرابط كاملاً والصقه هنا."),
                   this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(text);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("verificationCode"));
    code_->setPlaceholderText(QStringLiteral(u"رمز التفعيل أو الرابط"));
    column->addWidget(code_);
    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("verificationError"));
    setStyleRole(error_, StyleRole::errorText);
    error_->setWordWrap(true);
    error_->hide();
    column->addWidget(error_);
    auto *row = new QHBoxLayout;
    verify_ = new QPushButton(QStringLiteral(u"تفعيل الحساب"), this);
    verify_->setObjectName(QStringLiteral("verifyButton"));
    verify_->setDefault(true);
    auto *later = later_ = new QPushButton(QStringLiteral(u"لاحقاً"), this);
    later->setObjectName(QStringLiteral("laterButton"));
    row->addWidget(verify_);
    row->addWidget(later);
    row->addStretch(1);
    column->addLayout(row);
    connect(later, &QPushButton::clicked, this, &QDialog::reject);
    connect(verify_, &QPushButton::clicked, this, [this] { runDetached(apply()); });
    // A corrected code clears the last complaint at once.
    connect(code_, &QLineEdit::textChanged, error_, &QLabel::hide);
  }

 private:
  QCoro::Task<> apply() {
    const QString code = code_->text().trimmed();
    if (code.isEmpty() || busy_) co_return;
    QPointer<VerificationDialog> self(this);
    busy_ = true;
    verify_->setEnabled(false);
    std::exception_ptr failure;
    try {
      co_await Cloud::auth().applyActionCode(code);
      co_await Cloud::auth().reload();
    } catch (...) {
      // Any failure: logged and shown below, once the dialog is known to be alive.
      failure = std::current_exception();
    }
    if (!self) co_return;
    busy_ = false;
    verify_->setEnabled(true);
    if (failure) {
      qCWarning(lcServicesUi).noquote() << "EmailVerificationDialog.verify error:" << logging::describe(failure);
      error_->setText(cloud_error_text::forFailure(failure));
      error_->show();
      co_return;
    }
    showVerified();
  }

  // The user sees that it worked before going on: the dialog turns into its confirmation.
  void showVerified() {
    code_->hide();
    later_->hide();
    text_->setText(QStringLiteral(u"✓ تم تفعيل بريدك الإلكتروني بنجاح، وأصبح حسابك موثّقاً."));
    text_->setObjectName(QStringLiteral("verificationDone"));
    verify_->setText(QStringLiteral(u"متابعة"));
    disconnect(verify_, nullptr, this, nullptr);
    connect(verify_, &QPushButton::clicked, this, &QDialog::accept);
    verify_->setFocus();
    adjustSize();
  }

  QLineEdit *code_ = nullptr;
  QLabel *text_ = nullptr;
  QLabel *error_ = nullptr;
  QPushButton *verify_ = nullptr;
  QPushButton *later_ = nullptr;
  bool busy_ = false;
};

}  // namespace

std::optional<bool> &pastedByHandForTesting() {
  static std::optional<bool> value;
  return value;
}

bool codeIsPastedByHand() {
  if (pastedByHandForTesting()) return *pastedByHandForTesting();
  return !Cloud::app().isOnline();
}

void setPastedByHandForTesting(std::optional<bool> byHand) { pastedByHandForTesting() = byHand; }

QCoro::Task<bool> askForCode(QWidget *context, QString email) {
  const int result = co_await DialogHelper::run(new VerificationDialog(context ? context->window() : nullptr, email));
  if (result != QDialog::Accepted) co_return false;
  const std::optional<CloudUser> user = Cloud::auth().currentUser();
  co_return user && user->emailVerified;
}

}  // namespace email_verification
