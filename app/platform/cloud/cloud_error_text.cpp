#include "platform/cloud/cloud_error_text.h"

#include "platform/cloud/cloud_error.h"
#include "platform/core/arabic_count.h"
#include "platform/core/log.h"
#include "platform/core/user_facing_error.h"

namespace cloud_error_text {

namespace {

struct ErrorSentenceRow {
  const char *service;  // nullptr: any service
  const char *code;
  const char16_t *sentence;
};

// Every code the embedded and online backends report to a screen.
constexpr ErrorSentenceRow kRows[] = {
    // Accounts.
    {"auth", "invalid-email", u"صيغة البريد الإلكتروني غير صحيحة."},
    {"auth", "weak-password", u"كلمة المرور ضعيفة جداً، يرجى كتابة 6 أحرف على الأقل."},
    {"auth", "email-already-in-use", u"هذا البريد مسجل به حساب بالفعل."},
    {"auth", "user-not-found", u"لا يوجد حساب مسجل بهذا البريد."},
    {"auth", "wrong-password", u"بيانات تسجيل الدخول غير صحيحة، يرجى التأكد من البريد وكلمة المرور."},
    {"auth", "invalid-credential", u"بيانات تسجيل الدخول غير صحيحة، يرجى التأكد من البريد وكلمة المرور."},
    {"auth", "operation-not-allowed", u"طريقة تسجيل الدخول هذه غير متاحة في هذا الإعداد."},
    {"auth", "requires-recent-login", u"لحماية حسابك، سجّل الدخول من جديد ثم أعد المحاولة."},
    {"auth", "network-request-failed", u"تعذر الاتصال بالشبكة. يرجى التأكد من اتصال الإنترنت."},
    {"auth", "no-current-user", u"يرجى تسجيل الدخول أولاً."},
    {"auth", "invalid-action-code", u"رابط التفعيل غير صالح أو سبق استخدامه."},
    {"auth", "too-many-requests", u"محاولات كثيرة متتالية؛ انتظر قليلاً ثم أعد المحاولة."},
    {"auth", "user-disabled", u"تم إيقاف هذا الحساب."},
    // Stored files.
    {"files", "unauthorized", u"ليست لديك صلاحية للوصول إلى هذا الملف."},
    {"files", "unauthenticated", u"يرجى تسجيل الدخول أولاً لرفع الملفات."},
    {"files", "object-not-found", u"الملف المطلوب غير موجود."},
    {"files", "invalid-argument", u"اسم الملف أو مساره غير صالح."},
    {"files", "canceled", u"تم إلغاء رفع الملف."},
    {"files", "timeout", u"استغرق رفع الملف وقتاً أطول من المعتاد؛ أعد المحاولة."},
    {"files", "quota-exceeded", u"لا توجد مساحة كافية لحفظ الملف."},
    {"files", "retry-limit-exceeded", u"خدمة الملفات تتلقى طلبات كثيرة الآن؛ انتظر قليلاً ثم أعد المحاولة."},
    {"files", "unknown", u"تعذر حفظ الملف على هذا الجهاز."},
    // Documents, and the local store under all three.
    {nullptr, "permission-denied", u"ليست لديك صلاحية لهذا الإجراء."},
    {nullptr, "invalid-argument", u"البيانات المرسلة غير صالحة."},
    {nullptr, "not-found", u"العنصر المطلوب غير موجود."},
    {nullptr, "already-exists", u"هذا العنصر موجود بالفعل."},
    {nullptr, "aborted", u"تغيّرت البيانات أثناء الحفظ؛ أعد المحاولة."},
    {nullptr, "failed-precondition", u"لا يمكن تنفيذ هذا الإجراء في الحالة الحالية."},
    {nullptr, "missing-index",
     u"تحتاج هذه القائمة فهرساً لم يُنشأ بعد في مشروع السحابة؛ أبلغ مسؤول المنصة ليضيف الفهارس المطلوبة."},
    {nullptr, "deadline-exceeded", u"انتهت مهلة الاتصال؛ أعد المحاولة."},
    {nullptr, "cancelled", u"تم إلغاء العملية."},
    {nullptr, "unauthenticated", u"يرجى تسجيل الدخول أولاً."},
    {nullptr, "unavailable", u"تعذر حفظ البيانات أو قراءتها من مخزن التطبيق على هذا الجهاز."},
    {nullptr, "resource-exhausted",
     u"لا توجد مساحة كافية على القرص، فلم يُحفظ هذا التغيير. أفرغ بعض المساحة ثم أعد المحاولة."},
    {nullptr, "user-token-expired", u"انتهت جلسة الدخول؛ سجّل الدخول من جديد."},
    {nullptr, "data-loss", u"مخزن بيانات التطبيق تالف؛ أعد تشغيل التطبيق ليبدأ بمخزن جديد مع الاحتفاظ بالقديم."},
};

// What the online cloud means by codes the local store also reports: "unavailable" when it cannot
// be reached, "resource-exhausted" when it refuses more requests for now (not a full disk here),
// a file it failed on or data it lost (not a file or a store on this computer).
constexpr ErrorSentenceRow kOnlineRows[] = {
    {nullptr, "unavailable", u"تعذر الوصول إلى السحابة الآن؛ تحقق من الاتصال بالإنترنت ثم أعد المحاولة."},
    {nullptr, "resource-exhausted", u"السحابة مشغولة بطلبات كثيرة الآن؛ انتظر قليلاً ثم أعد المحاولة."},
    {"files", "unknown", u"تعذر إتمام العملية على الملف في السحابة؛ أعد المحاولة."},
    {nullptr, "data-loss", u"تعذر قراءة البيانات من السحابة؛ أعد المحاولة لاحقاً."},
    // A token refused again once renewed: the session is over, however signed in the app looks.
    {nullptr, "unauthenticated", u"انتهت جلسة الدخول؛ سجّل الدخول من جديد."},
    {"files", "unauthenticated", u"انتهت جلسة الدخول؛ سجّل الدخول من جديد ثم أعد رفع الملف."},
    {nullptr, "foreign-answer",
     u"أجابت الشبكة بصفحة ليست من السحابة (قد تكون صفحة دخول إلى شبكة الإنترنت)؛ افتح المتصفح وأكمل الدخول ثم "
     u"أعد المحاولة."},
    {"auth", "outcome-unknown", u"ربما تمّ الطلب، لكن ردّ خدمة الحسابات لم يصل؛ تحقّق منه قبل أن تعيده."},
    {nullptr, "outcome-unknown", u"ربما حُفظ التغيير، لكن ردّ السحابة لم يصل؛ تحقّق منه قبل أن تعيده."},
};

// The row of a code among these: a service's own row wins over the row shared by all services.
template <size_t N>
const ErrorSentenceRow *rowOf(const ErrorSentenceRow (&rows)[N], const QString &service, const QString &code) {
  const ErrorSentenceRow *shared = nullptr;
  for (const ErrorSentenceRow &row : rows) {
    if (code != QLatin1String(row.code)) continue;
    if (!row.service) {
      if (!shared) shared = &row;
    } else if (service == QLatin1String(row.service)) {
      return &row;
    }
  }
  return shared;
}

bool &onlineCloud() {
  static bool online = false;
  return online;
}

}  // namespace

void setOnlineCloud(bool online) { onlineCloud() = online; }

QString general() { return QStringLiteral(u"حدث خطأ غير متوقع؛ أعد المحاولة."); }

QString tooManyWrongCodes() {
  return QStringLiteral(u"محاولات كثيرة بأكواد غير صحيحة — انتظر دقيقة ثم حاول مرة أخرى.");
}

QString sentence(const QString &service, const QString &code) {
  const ErrorSentenceRow *row = onlineCloud() ? rowOf(kOnlineRows, service, code) : nullptr;
  if (!row) row = rowOf(kRows, service, code);
  return row ? QString::fromUtf16(row->sentence) : general();
}

QString sentence(const CloudError &error) {
  // The service said how long to wait: the user reads when to try again.
  static const QStringList busy = {QStringLiteral("resource-exhausted"), QStringLiteral("unavailable"),
                                   QStringLiteral("too-many-requests"), QStringLiteral("retry-limit-exceeded")};
  if (error.askedWaitSeconds() > 0 && busy.contains(error.code())) return waitThenTryAgain(error.askedWaitSeconds());
  return sentence(error.service(), error.code());
}

QString waitThenTryAgain(int seconds) {
  const QString wait = seconds >= 120 ? arabicCount((seconds + 59) / 60, arabic_nouns::minute)
                                      : arabicCount(seconds, arabic_nouns::second);
  return QStringLiteral(u"السحابة مشغولة بطلبات كثيرة الآن؛ أعد المحاولة بعد %1.").arg(wait);
}

QString forFailure(const std::exception_ptr &failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const CloudError &error) {
    return sentence(error);
  } catch (const UserFacingError &error) {
    return error.sentence();
  } catch (...) {
    // Any other failure is technical (its text is English and may name paths or addresses):
    // it belongs in the log, and the user reads the general sentence below.
  }
  return general();
}

QString forCurrentFailure() { return forFailure(std::current_exception()); }

QString forCurrentFailure(const QLoggingCategory &category, const QString &where) {
  const std::exception_ptr failure = std::current_exception();
  qCWarning(category).noquote() << where + QStringLiteral(" error:") << logging::describe(failure);
  return forFailure(failure);
}

QString failureCode(const std::exception_ptr &failure) {
  try {
    if (failure) std::rethrow_exception(failure);
  } catch (const CloudError &error) {
    return error.code();
  } catch (...) {
    // Only the cloud layer's failures carry a code.
  }
  return QString();
}

}  // namespace cloud_error_text
