// The student paper lists the translation items under two headings, by direction.
#pragma once
#include <QList>

#include "platform/core/json.h"

namespace paper_text {

// Items whose "direction" is not "ar_to_en"; an item without a direction reads English first.
QList<Json> englishToArabic(const QList<Json> &translations);
QList<Json> arabicToEnglish(const QList<Json> &translations);

}  // namespace paper_text
