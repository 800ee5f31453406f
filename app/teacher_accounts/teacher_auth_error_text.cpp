#include "teacher_accounts/teacher_auth_error_text.h"

#include <QStringList>

#include "platform/cloud/cloud_error_text.h"
#include "platform/core/log.h"

namespace {

struct Row {
  QStringList fragments;
  const char16_t *message;
};

}  // namespace

QString friendlyAuthError(const std::exception_ptr &failure) {
  static const Row rows[] = {
      {{QStringLiteral("configuration_not_found"), QStringLiteral("configuration-not-found")},
       u"خدمة المصادقة (Authentication) غير مفعلة بعد في مشروع Firebase Console. يرجى تفعيلها من لوحة تحكم Firebase."},
      {{QStringLiteral("operation-not-allowed")},
       u"طريقة تسجيل الدخول هذه غير مفعلة في لوحة تحكم Firebase Console (Sign-in method)."},
      {{QStringLiteral("user-not-found")}, u"لا يوجد حساب مسجل بهذا البريد. اضغط على «إنشاء حساب الآن»."},
      {{QStringLiteral("wrong-password"), QStringLiteral("invalid-credential")},
       u"بيانات تسجيل الدخول غير صحيحة، يرجى التأكد من البريد وكلمة المرور."},
      {{QStringLiteral("email-already-in-use")},
       u"هذا البريد مسجل به حساب بالفعل. قم بتسجيل الدخول بدلاً من إنشاء حساب."},
      {{QStringLiteral("weak-password")}, u"كلمة المرور ضعيفة جداً، يرجى كتابة 6 أحرف على الأقل."},
      {{QStringLiteral("network-request-failed")}, u"تعذر الاتصال بالشبكة. يرجى التأكد من اتصال الإنترنت."},
      {{QStringLiteral("sign_in_failed"), QStringLiteral("10:")},
       u"لتفعيل الدخول بحساب Google، يجب إضافة بصمة SHA-1 في Firebase Console."},
  };
  const QString lower = logging::describe(failure).toLower();
  for (const Row &row : rows) {
    for (const QString &fragment : row.fragments) {
      if (lower.contains(fragment)) return QString::fromUtf16(row.message);
    }
  }
  return QStringLiteral(u"تعذر تسجيل الدخول: ") + cloud_error_text::forFailure(failure);
}
