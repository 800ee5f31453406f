// Whether an exam text reads right to left: prompts and options of the take screen, the review
// and the drill are laid out by it.
#pragma once
#include <QStringView>

namespace online_exam_text {
// At least one counted character, and no fewer characters of the Arabic block U+0600-06FF
// (its digits and punctuation included) than Latin letters A-Z and a-z; nothing else counts.
bool isMostlyArabic(QStringView text);
}  // namespace online_exam_text
