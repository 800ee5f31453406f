#include "online_exam_screens/online_exam_texts.h"

#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_error_text.h"

namespace {
bool holdsArabic(const QString &text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}
}  // namespace

namespace online_exam_texts {
QString notFound() { return QStringLiteral(u"لم يتم العثور على اختبار بهذا الكود أو الرابط"); }

QString errorText(const std::exception &e) {
  if (const auto *cloud = dynamic_cast<const CloudError *>(&e)) {
    // Our own refusals carry their Arabic sentence; the cloud's codes get the table's.
    return holdsArabic(cloud->text()) ? cloud->text() : cloud_error_text::sentence(*cloud);
  }
  return QString::fromUtf8(e.what());
}

QString connectionFailed(const std::exception &e) { return QStringLiteral(u"تعذر الاتصال: ") + errorText(e); }
}  // namespace online_exam_texts
