#include "curriculum/bank_terminology_find_replace.h"

#include "curriculum/bank_json.h"

using namespace bankjson;

BankTerminologyFindReplace BankTerminologyFindReplace::fromJson(const Json &o) {
  BankTerminologyFindReplace t;
  t.id = text(o, "id");
  t.instruction = text(o, "instruction");
  t.wordBank = texts(list(o, "word_bank"));
  t.paragraph = text(o, "paragraph");
  t.correctedParagraph = text(o, "corrected_paragraph");
  for (const Json &entry : list(o, "answer_key")) {
    if (!entry.is_object()) continue;
    t.answerKey << QMap<QString, QString>{
        {QStringLiteral("inaccurate_word"), text(entry, "inaccurate_word")},
        {QStringLiteral("replacement"), text(entry, "replacement")},
        {QStringLiteral("arabic_reason"), text(entry, {"arabic_reason", "reason_ar"})}};
  }
  return t;
}
