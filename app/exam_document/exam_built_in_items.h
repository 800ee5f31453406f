// Fixed content that an exam paper prints where the unit's selection leaves a gap, with the
// answers the answer key needs. Every list is built once and handed out as copies.
#pragma once
#include <QList>
#include <QString>

#include "platform/core/json.h"

namespace exam_built_in {

// Questions on a reading passage, {"q", "ans"}, in the order they top a passage up.
QList<Json> primaryPassageQuestions();
QList<Json> prepPairPassageQuestions();
QList<Json> prep3PassageQuestions();

// Two multi-select items {"q", "options" (5), "correctIndices" (2)}: synonyms, then antonyms.
QList<Json> secondaryMultiSelectItems();
// Two translation items each {"direction", "text", "ans"}: English sentences with their
// Arabic translations, then Arabic sentences with their English translations.
QList<Json> englishToArabicTranslations();
QList<Json> arabicToEnglishTranslations();

// The placeholder multiple-choice question of an empty choice section at 1-based number n:
// {"q" (numbered), "options" (4), "correct" 0} and, for the pool form, "ans".
Json numberedChoicePlaceholder(int n);
Json numberedPoolChoicePlaceholder(int n);

// The third secondary paper's fixed translation items {"q" (numbered, with its heading and
// sentence), "options" (4), "correct" 0} and its two novel questions {"q" (numbered), "ans"}.
QList<Json> thirdSecondaryTranslationItems();
QList<Json> thirdSecondaryNovelQuestions();

// The advanced paper's quotation (already in double quotation marks) and its translation
// sentences used when the selection has none: {"text", "ans"}.
QString advancedQuotation();
Json advancedEnglishSentence();
Json advancedArabicSentence();

}  // namespace exam_built_in
