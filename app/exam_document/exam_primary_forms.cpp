// Primary papers: listening, choices, a box fill, a reading passage whose questions may run on
// to page 2, then structure and writing.
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_forms.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_printed_items.h"
#include "exam_document/exam_question_items.h"

using namespace exam_sub_items;
using exam_items::listOf;
using exam_items::textOf;

namespace exam_forms {
namespace {

// The blocks both primary forms open with: questions 1 to 4.
QList<ExamBlockItem> listeningToPassage(const EditableExamState &s, int mcqCount) {
  QList<ExamBlockItem> blocks{
      blockItem(s, QStringLiteral("q1"), QStringLiteral("Q1 الاستماع"), 1, 1, s.question(1).title, s.question(1).marks,
                {.items = each(firstOf(s.listeningQuestions, 4), trueFalse)}),
      blockItem(s, QStringLiteral("q2"), QStringLiteral("Q2 الاختياري"), 1, 2, s.question(2).title, s.question(2).marks,
                {.items = each(firstOf(s.selectedMcqs, mcqCount), choice)})};
  blocks += boxFillAndPassageBlocks(s, exam_printed::primaryPassageQuestions(s));
  return blocks;
}

ExamBlockContent writingTopic(const EditableExamState &s, int guidingCount) {
  QStringList guiding;
  for (const Json &element : listOf(s.selectedParagraph, "guiding").mid(0, guidingCount))
    guiding << json::asText(element);
  return {.writingLinesCount = s.writingLines,
          .writingTopicHint = QStringLiteral("\"") + textOf(s.selectedParagraph, "title") +
                              QStringLiteral("\"\nGuiding elements: [ ") + guiding.join(QStringLiteral(" - ")) +
                              QStringLiteral(" ]")};
}

}  // namespace

QList<ExamBlockItem> upperPrimary(const EditableExamState &s) {
  QList<ExamBlockItem> blocks = listeningToPassage(s, 4);
  blocks << blockItem(s, QStringLiteral("q5"), QStringLiteral("Q5 تصحيح الأقواس"), 2, 5, s.question(5).title,
                      s.question(5).marks, {.items = each(firstOf(s.selectedBracketItems, 2), bracket)})
         << blockItem(s, QStringLiteral("q6"), QStringLiteral("Q6 إعادة الترتيب"), 2, 6, s.question(6).title,
                      s.question(6).marks, {.items = each(firstOf(s.selectedReorderItems, 2), answerLine)})
         << blockItem(s, QStringLiteral("q7"), QStringLiteral("Q7 الترقيم"), 2, 7, s.question(7).title,
                      s.question(7).marks, {.items = each(firstOf(s.selectedPunctuationItems, 2), answerLine)})
         << blockItem(s, QStringLiteral("q8"), QStringLiteral("Q8 موضوع الكتابة"), 2, 8, s.question(8).title,
                      s.question(8).marks, writingTopic(s, s.unit.gradeId == u"p6" ? 2 : 3));
  return blocks;
}

QList<ExamBlockItem> fourthPrimary(const EditableExamState &s) {
  QList<ExamBlockItem> blocks = listeningToPassage(s, 6);
  blocks << blockItem(s, QStringLiteral("q5"), QStringLiteral("Q5 تصحيح الأقواس"), 2, 5, s.question(5).title,
                      s.question(5).marks, {.items = each(firstOf(s.selectedBracketItems, 4), bracket)})
         << blockItem(s, QStringLiteral("q6"), QStringLiteral("Q6 الترقيم"), 2, 6, s.question(6).title,
                      s.question(6).marks, {.items = each(firstOf(s.selectedPunctuationItems, 2), answerLine)})
         << blockItem(s, QStringLiteral("q7"), QStringLiteral("Q7 موضوع الكتابة"), 2, 7, s.question(7).title,
                      s.question(7).marks, writingTopic(s, 3));
  return blocks;
}

}  // namespace exam_forms
