#include "online_exam_screens/online_exam_texts.h"

#include "platform/cloud/cloud_error_text.h"
#include "online_exam_screens/online_exam_screens_log.h"
#include "platform/core/user_facing_error.h"

namespace online_exam_texts {
QString notFound() { return QStringLiteral(u"لم يتم العثور على اختبار بهذا الكود أو الرابط"); }

QString errorText(const std::exception &e) {
  qCWarning(lcOnlineExamScreens).noquote() << QStringLiteral("OnlineExamScreens error: ") + QString::fromUtf8(e.what());
  return cloud_error_text::forCurrentFailure();
}

QString connectionFailed(const std::exception &e) {
  // A refusal written for the user (a code that opens only with its link) is no failed connection.
  if (dynamic_cast<const UserFacingError *>(&e)) return errorText(e);
  return QStringLiteral(u"تعذر الاتصال: ") + errorText(e);
}
}  // namespace online_exam_texts
