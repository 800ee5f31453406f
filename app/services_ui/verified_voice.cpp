#include "services_ui/verified_voice.h"

#include <QPointer>
#include <QWidget>

#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/email_verification_dialog.h"
#include "services_ui/services_ui_log.h"

namespace verified_voice {
namespace {
QCoro::Task<> sendAgain() {
  try {
    co_await Cloud::auth().sendEmailVerification();
    SnackBar::show(QStringLiteral(u"أُرسلت رسالة التفعيل إلى بريدك الإلكتروني؛ افتح الرابط فيها ثم أعد المحاولة."),
                   SnackBarKind::success);
  } catch (...) {
    // Told to the user: the mail was not sent, and the voice still waits.
    qCWarning(lcServicesUi).noquote() << "VerifiedVoice.sendAgain error:"
                                      << logging::describe(std::current_exception());
    SnackBar::show(QStringLiteral(u"تعذر إرسال رسالة التفعيل حالياً، حاول مرة أخرى لاحقاً."), SnackBarKind::error);
  }
}

void offerVerification(QWidget *context, const QString &email) {
  if (email_verification::codeIsPastedByHand()) {
    QPointer<QWidget> on(context);
    SnackBar::show(notVerifiedText(), SnackBarKind::info, SnackBar::untilDismissed,
                   QStringLiteral(u"إدخال رمز التفعيل"), [on, email] {
                     runDetached([](QPointer<QWidget> where, QString address) -> QCoro::Task<> {
                       co_await email_verification::askForCode(where, address);
                     }(on, email));
                   });
    return;
  }
  SnackBar::show(notVerifiedText(), SnackBarKind::info, SnackBar::untilDismissed, QStringLiteral(u"إعادة إرسال"),
                 [] { runDetached(sendAgain()); });
}
}  // namespace

QString notVerifiedText() {
  return QStringLiteral(
      u"يُحتسب التقييم والتصويت والإعجاب والمتابعة من حساب بريده الإلكتروني مؤكَّد فقط؛ فعّل بريدك الإلكتروني أولاً.");
}

QCoro::Task<bool> waitsForVerification(QWidget *context) {
  QPointer<QWidget> self(context);
  const std::optional<CloudUser> user = Cloud::auth().signedInUser();
  if (!user || user->emailVerified) co_return false;
  try {
    co_await Cloud::auth().reload();
  } catch (...) {
    // Read again on the next try; meanwhile the account counts as not verified yet.
    qCWarning(lcServicesUi).noquote() << "VerifiedVoice.reload error:" << logging::describe(std::current_exception());
  }
  const std::optional<CloudUser> now = Cloud::auth().signedInUser();
  if (!now || now->uid != user->uid || now->emailVerified) co_return false;
  offerVerification(self, now->email);
  co_return true;
}
}  // namespace verified_voice
