#include "exam_document/exam_form_content.h"

#include "exam_document/exam_item_normalizers.h"
#include "exam_document/exam_paper_text_lines.h"
#include "exam_document/exam_question_items.h"

using exam_items::has;
using exam_items::listOf;
using exam_items::textOf;

namespace exam_forms {

ExamBlockItem blockItem(const EditableExamState &state, const QString &key, const QString &label, qint64 defaultPage,
                        int number, const QString &title, int marks, const ExamBlockContent &content) {
  return ExamBlockItem{key, label, defaultPage, state.buildBlock(key, marks, number, title, content)};
}

QList<Json> firstOf(const QList<Json> &items, int n) { return items.mid(0, n); }

QList<Json> firstOf(const Json &map, const char *key, int n) { return listOf(map, key).mid(0, n); }

std::optional<QString> optionalText(const Json &map, const char *key) {
  if (!has(map, key)) return std::nullopt;
  return textOf(map, key);
}

ExamBlockContent boxFillContent(const EditableExamState &state) {
  ExamBlockContent content;
  for (const Json &word : listOf(state.selectedBoxFill, "box")) content.wordBank << json::asText(word);
  content.passageOrDialogueText = optionalText(state.selectedBoxFill, "text");
  content.blankAnswers = paper_text::textsOf(state.selectedBoxFill, "answers");
  return content;
}

QList<ExamBlockItem> boxFillAndPassageBlocks(const EditableExamState &s, const QList<Json> &passageQuestions) {
  using namespace exam_sub_items;
  QList<ExamBlockItem> blocks{
      blockItem(s, QStringLiteral("q3"), QStringLiteral("Q3 إكمال النص"), 1, 3, s.question(3).title,
                s.question(3).marks, boxFillContent(s)),
      blockItem(s, QStringLiteral("q4_passage"), QStringLiteral("Q4 (أ) قطعة القراءة"), 1, 4, s.q4PassageTitle,
                s.question(4).marks,
                {.items = eachByPosition(firstOf(s.selectedComprehension, "mcqs", 2), headedChoice),
                 .passageOrDialogueText = optionalText(s.selectedComprehension, "passage")})};
  if (!passageQuestions.isEmpty())
    blocks << blockItem(s, QStringLiteral("q4_questions"), QStringLiteral("Q4 (ب) أسئلة القطعة"), 2, 4,
                        QStringLiteral("4. Answer the questions based on the text:"), 0,
                        {.items = eachByPosition(passageQuestions, headedOpen), .isContinuationBlock = true});
  return blocks;
}

QString quotedPromptTitle(const EditableExamState &state) {
  return QStringLiteral("\"") + textOf(state.selectedParagraph, "title") + QStringLiteral("\"");
}

QStringList dialogueBlankAnswers(const EditableExamState &state) {
  return paper_text::textsOf(state.selectedDialogue, "answers");
}

std::optional<QString> prepDialogueText(const EditableExamState &state) {
  const QString title = textOf(state.selectedDialogue, "title");
  if (title.isEmpty()) return optionalText(state.selectedDialogue, "text");
  return title + QStringLiteral("\n\n") + textOf(state.selectedDialogue, "text");
}

}  // namespace exam_forms
