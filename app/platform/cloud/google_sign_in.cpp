#include "platform/cloud/google_sign_in.h"

#include "platform/cloud/cloud_app.h"
#include "platform/core/desktop_google_auth_service.h"
#include "platform/core/user_facing_error.h"

namespace google_sign_in {

namespace {
std::optional<bool> &availableForTesting() {
  static std::optional<bool> value;
  return value;
}
}  // namespace

bool available() {
  if (availableForTesting()) return *availableForTesting();
  return Cloud::app().isOnline() && DesktopGoogleAuthService::hasSignInPage();
}

void setAvailableForTesting(std::optional<bool> available) { availableForTesting() = available; }

QString notSetUpMessage() {
  return QStringLiteral(
      u"تسجيل الدخول بحساب Google غير مُعدّ في هذا الإصدار من البرنامج؛ "
      u"أنشئ حساباً أو سجّل الدخول بالبريد الإلكتروني وكلمة المرور.");
}

void requireAvailable() {
  if (!available()) throw UserFacingError(notSetUpMessage());
}

}  // namespace google_sign_in
