#include "exam_document/exam_paper_text_filters.h"

#include "exam_document/exam_item_normalizers.h"

namespace paper_text {

namespace {

bool readsArabicFirst(const Json &item) { return exam_items::textOf(item, "direction") == u"ar_to_en"; }

}  // namespace

QList<Json> englishToArabic(const QList<Json> &translations) {
  QList<Json> out;
  for (const Json &item : translations)
    if (!readsArabicFirst(item)) out << item;
  return out;
}

QList<Json> arabicToEnglish(const QList<Json> &translations) {
  QList<Json> out;
  for (const Json &item : translations)
    if (readsArabicFirst(item)) out << item;
  return out;
}

}  // namespace paper_text
