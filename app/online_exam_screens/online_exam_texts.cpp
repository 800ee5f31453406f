#include "online_exam_screens/online_exam_texts.h"

#include "platform/cloud/cloud_error_text.h"
#include "platform/core/log.h"

namespace online_exam_texts {
QString notFound() { return QStringLiteral(u"لم يتم العثور على اختبار بهذا الكود أو الرابط"); }

QString errorText(const std::exception &e) {
  logging::line(QStringLiteral("OnlineExamScreens error: ") + QString::fromUtf8(e.what()));
  return cloud_error_text::forCurrentFailure();
}

QString connectionFailed(const std::exception &e) { return QStringLiteral(u"تعذر الاتصال: ") + errorText(e); }
}  // namespace online_exam_texts
