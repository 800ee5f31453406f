#include "online_exams/online_exam_text_direction.h"

namespace online_exam_text {

bool isMostlyArabic(QStringView text) {
  int arabic = 0, latin = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x0600 && u <= 0x06FF) ++arabic;
    else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) ++latin;
  }
  return arabic + latin > 0 && arabic >= latin;
}

}  // namespace online_exam_text
