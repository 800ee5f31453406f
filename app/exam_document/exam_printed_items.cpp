#include "exam_document/exam_printed_items.h"

#include "exam_document/editable_exam_state.h"
#include "exam_document/exam_built_in_items.h"
#include "exam_document/exam_item_normalizers.h"

#include <QRegularExpression>
#include <algorithm>

using exam_items::listOf;
using exam_items::textOf;

namespace exam_printed {
namespace {

constexpr int secondaryPairChoiceCount = 12;
constexpr int secondaryPairPassageChoiceCount = 7;
constexpr int thirdSecondaryPoolChoiceCount = 11;
constexpr int thirdSecondaryAdvancedChoiceCount = 8;

QList<Json> placeholders(int count, Json (*placeholder)(int)) {
  QList<Json> out;
  for (int p = 0; p < count; ++p) out << placeholder(p + 1);
  return out;
}

QString directionOf(const Json &item) {
  const QString direction = textOf(item, "direction");
  return direction.isEmpty() ? QStringLiteral("en_to_ar") : direction;
}

QList<Json> ofDirection(const EditableExamState &state, bool arabicToEnglish) {
  QList<Json> out;
  for (const Json &item : state.selectedTranslations)
    if ((directionOf(item) == u"ar_to_en") == arabicToEnglish) out << item;
  return out;
}

// The selected translations of one direction, first two; the first missing one is the first
// built-in, a second missing one the second built-in.
QList<Json> twoTranslations(const EditableExamState &state, bool arabicToEnglish, const QList<Json> &builtIns) {
  QList<Json> out = ofDirection(state, arabicToEnglish).mid(0, 2);
  while (out.size() < 2) out << builtIns.at(out.size());
  return out;
}

QList<Json> passageList(const EditableExamState &state, const char *key, int count) {
  return listOf(state.selectedComprehension, key).mid(0, count);
}

}  // namespace

bool refersToUnprintedMarks(const QString &question) {
  static const QRegularExpression marked(
      QStringLiteral("\\b(underlined|underline|in bold|bold(?:ed)? words?|highlighted|"
                     "in italics|italici[sz]ed|circled)\\b"),
      QRegularExpression::CaseInsensitiveOption);
  return marked.match(question).hasMatch();
}

QList<Json> topUpPassageQuestions(const Json &passage, int target, const QList<Json> &fallbacks) {
  QList<Json> questions;
  for (const Json &entry : listOf(passage, "open")) {
    const Json question = entry.is_object() ? entry : Json::object();
    if (!refersToUnprintedMarks(textOf(question, "q"))) questions << question;
  }
  for (const Json &fallback : fallbacks) {
    if (questions.size() >= target) break;
    const QString q = textOf(fallback, "q");
    if (refersToUnprintedMarks(q)) continue;
    const bool present =
        std::any_of(questions.cbegin(), questions.cend(), [&](const Json &entry) { return textOf(entry, "q") == q; });
    if (!present) questions << fallback;
  }
  return questions.mid(0, target);
}

QList<Json> cyclicPick(const QList<Json> &source, int count) {
  QList<Json> out;
  if (source.isEmpty()) return out;
  for (int p = 0; p < count; ++p) out << source.at(p % source.size());
  return out;
}

QList<Json> mcqsWithoutTranslation(const EditableExamState &state) {
  QList<Json> out;
  for (const Json &item : state.selectedMcqs)
    if (!textOf(item, "q").contains(QStringLiteral("translation"), Qt::CaseInsensitive)) out << item;
  return out;
}

QList<Json> primaryPassageQuestions(const EditableExamState &state) {
  return topUpPassageQuestions(state.selectedComprehension, 3, exam_built_in::primaryPassageQuestions());
}

QList<Json> prepPairPassageQuestions(const EditableExamState &state) {
  return topUpPassageQuestions(state.selectedComprehension, 4, exam_built_in::prepPairPassageQuestions());
}

QList<Json> prep3PassageQuestions(const EditableExamState &state) {
  return topUpPassageQuestions(state.selectedComprehension, 4, exam_built_in::prep3PassageQuestions());
}

QList<Json> secondaryPairMultiSelectItems(const EditableExamState &state) {
  return cyclicPick(state.selectedMrqs.isEmpty() ? exam_built_in::secondaryMultiSelectItems() : state.selectedMrqs, 2);
}

QList<Json> secondaryPairChoiceItems(const EditableExamState &state) {
  const QList<Json> source = mcqsWithoutTranslation(state);
  if (source.isEmpty()) return placeholders(secondaryPairChoiceCount, exam_built_in::numberedChoicePlaceholder);
  return cyclicPick(source, secondaryPairChoiceCount);
}

QList<Json> secondaryPairPassageChoiceItems(const EditableExamState &state) {
  return cyclicPick(listOf(state.selectedComprehension, "mcqs"), secondaryPairPassageChoiceCount);
}

QList<Json> secondaryPairEnglishToArabicItems(const EditableExamState &state) {
  return twoTranslations(state, false, exam_built_in::englishToArabicTranslations());
}

QList<Json> secondaryPairArabicToEnglishItems(const EditableExamState &state) {
  return twoTranslations(state, true, exam_built_in::arabicToEnglishTranslations());
}

QList<Json> thirdSecondaryPoolChoiceItems(const EditableExamState &state) {
  const QList<Json> source = mcqsWithoutTranslation(state);
  if (source.isEmpty())
    return placeholders(thirdSecondaryPoolChoiceCount, exam_built_in::numberedPoolChoicePlaceholder);
  return cyclicPick(source, thirdSecondaryPoolChoiceCount);
}

QList<Json> thirdSecondaryAdvancedChoiceItems(const EditableExamState &state) {
  return mcqsWithoutTranslation(state).mid(thirdSecondaryPoolChoiceCount, thirdSecondaryAdvancedChoiceCount);
}

QList<Json> thirdSecondaryPassageChoiceItems(const EditableExamState &state) { return passageList(state, "mcqs", 4); }

QList<Json> thirdSecondaryPassageOpenQuestions(const EditableExamState &state) {
  return topUpPassageQuestions(state.selectedComprehension, 4, {});
}

QList<Json> thirdSecondaryTranslationItems() { return exam_built_in::thirdSecondaryTranslationItems(); }

QList<Json> thirdSecondaryNovelQuestions() { return exam_built_in::thirdSecondaryNovelQuestions(); }

// The selection holds the English-to-Arabic pair before the Arabic-to-English pair, so its
// second item is English too: each heading takes the first item of its own direction.
Json advancedTranslationA(const EditableExamState &state) {
  return ofDirection(state, false).value(0, exam_built_in::advancedEnglishSentence());
}

Json advancedTranslationB(const EditableExamState &state) {
  return ofDirection(state, true).value(0, exam_built_in::advancedArabicSentence());
}

}  // namespace exam_printed
