#include "students/student_sign_in_error_text.h"

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"

QString studentEmailSignInErrorText(const std::exception_ptr &failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const CloudError &e) {
    const QString &code = e.code();
    if (code == QStringLiteral("email-already-in-use")) {
      return QStringLiteral(u"هذا البريد مسجّل بالفعل — اختر «لدي حساب بالفعل» لتسجيل الدخول.");
    }
    if (code == QStringLiteral("wrong-password") || code == QStringLiteral("invalid-credential")) {
      return QStringLiteral(u"البريد الإلكتروني أو كلمة المرور غير صحيحة.");
    }
    if (code == QStringLiteral("user-not-found"))
      return QStringLiteral(u"لا يوجد حساب بهذا البريد — اختر «حساب جديد».");
    // The cloud's own reason is English and stays in the log; the user reads its Arabic sentence.
    return QStringLiteral(u"تعذر إتمام التسجيل: ") + cloud_error_text::sentence(e);
  } catch (...) {
    // Anything else is told by the failure boundary: its own words for a failure written for
    // the user, the general sentence otherwise (the technical text is the caller's to log).
    return cloud_error_text::forFailure(failure);
  }
}
