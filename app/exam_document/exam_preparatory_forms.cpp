// Preparatory papers. The first and second grades have listening and a passage whose
// questions may run on to page 2; the third grade prints its passage and questions as one
// block and adds a story question.
#include <algorithm>

#include "exam_document/exam_form_content.h"
#include "exam_document/exam_forms.h"
#include "exam_document/exam_printed_items.h"
#include "exam_document/exam_question_items.h"

using namespace exam_sub_items;

namespace exam_forms {

QList<ExamBlockItem> preparatoryPair(const EditableExamState &s) {
  const QList<Json> listening = firstOf(s.listeningQuestions, 3);
  QList<ExamBlockItem> blocks{
      blockItem(
          s, QStringLiteral("q1"), QStringLiteral("Q1 الاستماع"), 1, 1, s.question(1).title, s.question(1).marks,
          {.items = s.unit.gradeId == u"prep1" ? each(listening, listeningGap) : each(listening, listeningAnswer)}),
      blockItem(s, QStringLiteral("q2"), QStringLiteral("Q2 الاختياري"), 1, 2, s.question(2).title, s.question(2).marks,
                {.items = each(firstOf(s.selectedMcqs, 4), choice)})};
  blocks += boxFillAndPassageBlocks(s, exam_printed::prepPairPassageQuestions(s));
  blocks << blockItem(s, QStringLiteral("q5"), QStringLiteral("Q5 القصة المقررة"), 2, 5, s.question(5).title,
                      s.question(5).marks, {.items = each(firstOf(s.selectedPunctuationItems, 3), story)})
         << blockItem(s, QStringLiteral("q6"), QStringLiteral("Q6 إعادة الصياغة"), 2, 6, s.question(6).title,
                      s.question(6).marks, {.items = each(firstOf(s.selectedRewriteItems(), 4), rewrite)})
         << blockItem(s, QStringLiteral("q7"), QStringLiteral("Q7 المحادثة"), 2, 7, s.question(7).title,
                      s.question(7).marks,
                      {.passageOrDialogueText = prepDialogueText(s), .blankAnswers = dialogueBlankAnswers(s)})
         << blockItem(s, QStringLiteral("q8"), QStringLiteral("Q8 التعبير والكتابة"), 2, 8, s.question(8).title,
                      s.question(8).marks,
                      {.writingLinesCount = s.writingLines, .writingTopicHint = quotedPromptTitle(s)});
  return blocks;
}

QList<ExamBlockItem> thirdPreparatory(const EditableExamState &s) {
  QList<ExamSubItem> passageItems = eachByPosition(firstOf(s.selectedComprehension, "mcqs", 2), headedChoice);
  passageItems += eachByPosition(exam_printed::prep3PassageQuestions(s), headedOpen);
  QList<ExamSubItem> storyItems = each(firstOf(s.selectedStory, "mcqs", 2), choice);
  storyItems += each(firstOf(s.selectedStory, "open", 2), open);
  return {
      blockItem(s, QStringLiteral("q1"), QStringLiteral("Q1 الاختياري"), 1, 1, s.question(1).title, s.question(1).marks,
                {.items = each(firstOf(s.selectedMcqs, 5), choice)}),
      blockItem(s, QStringLiteral("q2"), QStringLiteral("Q2 قطعة القراءة"), 1, 2, s.question(2).title,
                s.question(2).marks,
                {.items = passageItems, .passageOrDialogueText = optionalText(s.selectedComprehension, "passage")}),
      blockItem(s, QStringLiteral("q3"), QStringLiteral("Q3 القصة"), 2, 3, s.question(3).title, s.question(3).marks,
                {.items = storyItems}),
      blockItem(s, QStringLiteral("q4"), QStringLiteral("Q4 إعادة الصياغة"), 2, 4, s.question(4).title,
                s.question(4).marks, {.items = each(firstOf(s.selectedRewriteItems(), 3), answerLine)}),
      blockItem(s, QStringLiteral("q5"), QStringLiteral("Q5 تصحيح الأقواس"), 2, 5, s.question(5).title,
                s.question(5).marks, {.items = each(firstOf(s.selectedBracketItems, 3), bracket)}),
      blockItem(s, QStringLiteral("q6"), QStringLiteral("Q6 المحادثة"), 2, 6, s.question(6).title, s.question(6).marks,
                {.passageOrDialogueText = prepDialogueText(s), .blankAnswers = dialogueBlankAnswers(s)}),
      blockItem(s, QStringLiteral("q7"), QStringLiteral("Q7 التعبير والكتابة"), 2, 7, s.question(7).title,
                s.question(7).marks,
                {.writingLinesCount = std::clamp(s.writingLines, 3, 5), .writingTopicHint = quotedPromptTitle(s)})};
}

}  // namespace exam_forms
