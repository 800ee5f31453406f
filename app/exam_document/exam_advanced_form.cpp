// The advanced-level (language school) paper, printed instead of the grade's own form: a
// dialogue, choices, rewriting, a passage, literature, then translation and an essay for the
// secondary grades or a composition for the others.
#include "exam_document/exam_form_content.h"
#include "exam_document/exam_forms.h"
#include "exam_document/exam_built_in_items.h"
#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_printed_items.h"
#include "exam_document/exam_question_items.h"

using namespace exam_sub_items;
using exam_items::has;
using exam_items::textOf;

namespace exam_forms {
namespace {

QString suffixOf(const QString &name) {
  const QString trimmed = name.trimmed();
  return trimmed.isEmpty() ? QString() : QStringLiteral(" (") + trimmed + QStringLiteral(")");
}

QString marksCaption(const QString &caption, int marks) {
  return caption + QStringLiteral(" (") + QString::number(marks) + QStringLiteral("M)");
}

bool isSecondaryGrade(const QString &id) {
  return id == u"sec1" || id == u"sec2" || id == u"sec2_gen" || id == u"sec2_bac" || id == u"sec3";
}

bool isPrimaryGrade(const QString &id) { return id == u"p4" || id == u"p5" || id == u"p6"; }

QString dialogueText(const EditableExamState &s) {
  const Json &dialogue = s.selectedDialogue;
  return (has(dialogue, "text") ? textOf(dialogue, "text") : textOf(dialogue, "script")).trimmed();
}

// An item answered on a line; the answer is what the key prints for it, when it has one.
ExamSubItem answerLineItem(const QString &text, const std::optional<QString> &answer = std::nullopt) {
  ExamSubItem item{text};
  item.hasAnswerLine = true;
  item.correctAnswer = answer;
  return item;
}

std::optional<QString> answerOf(const Json &item) {
  return has(item, "ans") ? std::optional<QString>(textOf(item, "ans")) : std::nullopt;
}

QList<ExamSubItem> literatureItems(const EditableExamState &s, const QString &novelSuffix) {
  QList<ExamSubItem> items{answerLineItem(QStringLiteral("1. Comment on the following quotation") + novelSuffix +
                                          QStringLiteral(": ") + exam_built_in::advancedQuotation())};
  const QList<Json> storyQuestions = firstOf(s.selectedStory, "open", 2);
  for (int p = 0; p < storyQuestions.size(); ++p)
    items << answerLineItem(QString::number(p + 2) + QStringLiteral(". ") + textOf(storyQuestions.at(p), "q"),
                            answerOf(storyQuestions.at(p)));
  const QString &grade = s.unit.gradeId;
  if (!isSecondaryGrade(grade) && !isPrimaryGrade(grade))
    items << answerLineItem(QString::number(storyQuestions.size() + 2) +
                            QStringLiteral(". Poetry: Paraphrase the main stanza and identify ONE figure of speech "
                                           "(metaphor / personification / simile)."));
  return items;
}

QList<ExamSubItem> translationItems(const EditableExamState &s) {
  const Json toArabic = exam_printed::advancedTranslationA(s);
  const Json toEnglish = exam_printed::advancedTranslationB(s);
  return {
      answerLineItem(QStringLiteral("A) Translate into Arabic:\n") + textOf(toArabic, "text"), answerOf(toArabic)),
      answerLineItem(QStringLiteral("B) Translate into English:\n") + textOf(toEnglish, "text"), answerOf(toEnglish))};
}

ExamBlockContent writingTopic(const EditableExamState &s) {
  const QList<QuestionBlueprint> &questions = s.blueprint().questions;
  const int words = questions.isEmpty() ? 0 : questions.last().targetWords;
  return {.writingLinesCount = s.writingLines,
          .writingTopicHint =
              quotedPromptTitle(s) + QStringLiteral(" (") + QString::number(words) + QStringLiteral(" words)")};
}

}  // namespace

QList<ExamBlockItem> advancedLevel(const EditableExamState &s) {
  const QString bookSuffix = suffixOf(s.advancedBookName);
  const QString novelSuffix = suffixOf(s.advancedNovelName);
  QList<ExamSubItem> passageItems = each(firstOf(s.selectedComprehension, "mcqs", 3), choice);
  passageItems += each(firstOf(s.selectedComprehension, "open", 3), open);
  QList<ExamBlockItem> blocks{
      blockItem(s, QStringLiteral("q1"), marksCaption(QStringLiteral("Q1 Dialogue"), s.question(1).marks), 1, 1,
                s.question(1).title + bookSuffix, s.question(1).marks,
                {.passageOrDialogueText = dialogueText(s), .blankAnswers = dialogueBlankAnswers(s)}),
      blockItem(s, QStringLiteral("q2"), marksCaption(QStringLiteral("Q2 Choose 10"), s.question(2).marks), 1, 2,
                s.question(2).title, s.question(2).marks, {.items = each(firstOf(s.selectedMcqs, 10), choice)}),
      blockItem(s, QStringLiteral("q3"), marksCaption(QStringLiteral("Q3 Rewrite 5"), s.question(3).marks), 1, 3,
                s.question(3).title, s.question(3).marks,
                {.items = each(firstOf(s.selectedRewriteItems(), 5), answerLine)}),
      blockItem(s, QStringLiteral("q4_passage"), marksCaption(QStringLiteral("Q4 نص القطعة"), s.question(4).marks), 2,
                4, s.question(4).title, s.question(4).marks,
                {.passageOrDialogueText = optionalText(s.selectedComprehension, "passage")}),
      blockItem(s, QStringLiteral("q4_questions"), QStringLiteral("Q4 أسئلة القطعة"), 2, 4,
                QStringLiteral("Answer the following questions:"), 0,
                {.items = passageItems, .isContinuationBlock = true}),
      blockItem(s, QStringLiteral("q5"),
                marksCaption(QStringLiteral("Q5 Literature") + novelSuffix, s.question(5).marks), 2, 5,
                s.question(5).title + novelSuffix, s.question(5).marks, {.items = literatureItems(s, novelSuffix)})};
  if (isSecondaryGrade(s.unit.gradeId)) {
    blocks << blockItem(s, QStringLiteral("q6"), marksCaption(QStringLiteral("Q6 Translation"), s.question(6).marks), 3,
                        6, s.question(6).title, s.question(6).marks, {.items = translationItems(s)})
           << blockItem(s, QStringLiteral("q7"), marksCaption(QStringLiteral("Q7 Essay"), s.question(7).marks), 3, 7,
                        s.question(7).title, s.question(7).marks, writingTopic(s));
  } else {
    blocks << blockItem(s, QStringLiteral("q6"), marksCaption(QStringLiteral("Q6 Writing"), s.question(6).marks), 2, 6,
                        s.question(6).title, s.question(6).marks, writingTopic(s));
  }
  return blocks;
}

}  // namespace exam_forms
