// Secondary papers. Several questions always print a fixed number of items: a short
// selection repeats and an empty one is replaced by built-in items (see exam_printed).
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_forms.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_printed_items.h"
#include "exam_document/exam_question_items.h"

using namespace exam_sub_items;
using exam_items::textOf;

namespace exam_forms {
namespace {

ExamSubItem translationItem(const Json &source, int number, const std::optional<QString> &header) {
  ExamSubItem item{QString::number(number) + QStringLiteral(". ") + textOf(source, "text")};
  item.hasAnswerLine = true;
  item.correctAnswer = textOf(source, "ans");
  item.sectionHeader = header;
  return item;
}

QList<ExamSubItem> secondaryPairTranslations(const EditableExamState &s) {
  const QList<Json> toArabic = exam_printed::secondaryPairEnglishToArabicItems(s);
  const QList<Json> toEnglish = exam_printed::secondaryPairArabicToEnglishItems(s);
  return {translationItem(toArabic.at(0), 1, QStringLiteral("A) Translate into Arabic: (2 Marks)")),
          translationItem(toArabic.at(1), 2, std::nullopt),
          translationItem(toEnglish.at(0), 1, QStringLiteral("B) Translate into English: (2 Marks)")),
          translationItem(toEnglish.at(1), 2, std::nullopt)};
}

// Choice questions numbered 1 to 4 under one heading, then open questions numbered 5 to 8.
QList<ExamSubItem> thirdSecondaryPassageQuestions(const EditableExamState &s) {
  QList<ExamSubItem> items;
  const QList<Json> choices = exam_printed::thirdSecondaryPassageChoiceItems(s);
  for (int p = 0; p < choices.size(); ++p) {
    ExamSubItem item = choice(choices.at(p));
    item.text = QString::number(p + 1) + QStringLiteral(". ") + item.text;
    if (p == 0) item.sectionHeader = QStringLiteral("A) Choose the correct answer from a, b, c or d: (4 Marks)");
    items << item;
  }
  const QList<Json> questions = exam_printed::thirdSecondaryPassageOpenQuestions(s);
  for (int p = 0; p < questions.size(); ++p) {
    ExamSubItem item = open(questions.at(p));
    item.text = QString::number(p + 5) + QStringLiteral(". ") + item.text;
    if (p == 0) item.sectionHeader = QStringLiteral("B) Answer the following analytical questions: (4 Marks)");
    items << item;
  }
  return items;
}

}  // namespace

QList<ExamBlockItem> secondaryPair(const EditableExamState &s) {
  return {
      blockItem(s, QStringLiteral("q1"), QStringLiteral("Q1 (2 من 5 MRQ)"), 1, 1, s.question(1).title,
                s.question(1).marks,
                {.items = eachByPosition(exam_printed::secondaryPairMultiSelectItems(s), multiSelect)}),
      blockItem(s, QStringLiteral("q2"), QStringLiteral("Q2 اختياري (12 MCQ)"), 1, 2, s.question(2).title,
                s.question(2).marks, {.items = each(exam_printed::secondaryPairChoiceItems(s), plainAnsweredChoice)}),
      blockItem(s, QStringLiteral("q3_passage"), QStringLiteral("Q3 (أ) نص القطعة"), 2, 3, s.question(3).title,
                s.question(3).marks, {.passageOrDialogueText = optionalText(s.selectedComprehension, "passage")}),
      blockItem(s, QStringLiteral("q3_questions"), QStringLiteral("Q3 (ب) أسئلة القطعة (7 MCQ)"), 2, 3,
                QStringLiteral("Choose the correct answer from a, b, c, or d:"), 0,
                {.items = eachByPosition(exam_printed::secondaryPairPassageChoiceItems(s), answeredChoice),
                 .isContinuationBlock = true}),
      blockItem(s, QStringLiteral("q4"), QStringLiteral("Q4 الترجمة التحريرية"), 3, 4, s.question(4).title,
                s.question(4).marks, {.items = secondaryPairTranslations(s)}),
      blockItem(s, QStringLiteral("q5"), QStringLiteral("Q5 الرواية Novel"), 3, 5, s.question(5).title,
                s.question(5).marks, {.items = eachByPosition(firstOf(s.selectedPunctuationItems, 3), numberedStory)}),
      blockItem(s, QStringLiteral("q6"), QStringLiteral("Q6 إعادة الصياغة Rewrite"), 3, 6, s.question(6).title,
                s.question(6).marks, {.items = eachByPosition(firstOf(s.selectedRewriteItems(), 3), numberedRewrite)}),
      blockItem(s, QStringLiteral("q7"), QStringLiteral("Q7 المقال Essay"), 3, 7, s.question(7).title,
                s.question(7).marks, {.writingLinesCount = s.writingLines, .writingTopicHint = quotedPromptTitle(s)})};
}

QList<ExamBlockItem> thirdSecondary(const EditableExamState &s) {
  return {blockItem(s, QStringLiteral("q1"), QStringLiteral("Q1 اختياري (11)"), 1, 1, s.question(1).title,
                    s.question(1).marks, {.items = each(exam_printed::thirdSecondaryPoolChoiceItems(s), poolChoice)}),
          blockItem(s, QStringLiteral("q2_passage"), QStringLiteral("Q2 (أ) نص القطعة 1"), 2, 2, s.question(2).title,
                    s.question(2).marks, {.passageOrDialogueText = optionalText(s.selectedComprehension, "passage")}),
          blockItem(s, QStringLiteral("q2_questions"), QStringLiteral("Q2 (ب) أسئلة القطعة 1"), 2, 2,
                    QStringLiteral("Reading Comprehension Questions"), 0,
                    {.items = thirdSecondaryPassageQuestions(s), .isContinuationBlock = true}),
          blockItem(s, QStringLiteral("q3"), QStringLiteral("Q3 اختياري متقدم (8)"), 2, 3, s.question(3).title,
                    s.question(3).marks, {.items = each(exam_printed::thirdSecondaryAdvancedChoiceItems(s), choice)}),
          blockItem(s, QStringLiteral("q4"), QStringLiteral("Q4 الترجمة"), 3, 4, s.question(4).title,
                    s.question(4).marks, {.items = each(exam_printed::thirdSecondaryTranslationItems(), choice)}),
          blockItem(s, QStringLiteral("q5"), QStringLiteral("Q5 الرواية المقررة"), 4, 5, s.question(5).title,
                    s.question(5).marks, {.items = each(exam_printed::thirdSecondaryNovelQuestions(), open)}),
          blockItem(s, QStringLiteral("q6"), QStringLiteral("Q6 المقال المتقدم"), 4, 6, s.question(6).title,
                    s.question(6).marks, {.writingLinesCount = 10, .writingTopicHint = quotedPromptTitle(s)})};
}

}  // namespace exam_forms
