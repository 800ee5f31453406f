#include "exam_document/exam_question_items.h"

#include <algorithm>

#include "exam_document/exam_answer_key_rules.h"
#include "exam_document/exam_item_normalizers.h"
#include "curriculum_units/inline_bracket_prompt.h"
#include "platform/core/ecma_regex.h"

using exam_items::has;
using exam_items::listOf;
using exam_items::textOf;

namespace exam_sub_items {
namespace {

QString numbered(int position, const QString &text) {
  return QString::number(position + 1) + QStringLiteral(". ") + text;
}

QStringList optionTexts(const Json &item, int count) {
  QStringList texts;
  for (const Json &option : listOf(item, "options")) texts << json::asText(option);
  while (texts.size() < count) texts << QString();
  return texts.mid(0, count);
}

int correctIndex(const Json &mcq) { return int(std::clamp(json::number(mcq, "correct", 0.0), 0.0, 3.0)); }

ExamSubItem withAnswerLine(const QString &text) {
  ExamSubItem item{text};
  item.hasAnswerLine = true;
  return item;
}

// The answer the key prints for an open item: its corrected form when it has one, else its
// "ans"; none when the item holds neither. The paper never prints it; the free builder's
// hand-over carries it into its own key.
std::optional<QString> keyAnswerOf(const Json &item) {
  if (has(item, "corrected")) return textOf(item, "corrected");
  if (has(item, "ans")) return textOf(item, "ans");
  return std::nullopt;
}

QString withoutStoryTag(const QString &raw) {
  static const QRegularExpression tag = text::ecmaRegex(QStringLiteral("^\\[Story:[^\\]]+\\]\\s*"));
  QString out = raw;
  const QRegularExpressionMatch match = tag.match(out);
  if (match.hasMatch()) out.remove(match.capturedStart(), match.capturedLength());
  return out;
}

}  // namespace

QStringList optionLines(const Json &item, int count) {
  const QStringList texts = optionTexts(item, count);
  QStringList lines;
  for (int i = 0; i < texts.size(); ++i) lines << answer_key::optionLetter(i) + QStringLiteral(") ") + texts.at(i);
  return lines;
}

QString answeredChoiceAnswer(const Json &mcq) {
  const int index = correctIndex(mcq);
  return QStringLiteral("(") + answer_key::optionLetter(index) + QStringLiteral(") ") + optionTexts(mcq, 4).at(index);
}

ExamSubItem choice(const Json &mcq) {
  ExamSubItem item{textOf(mcq, "q")};
  item.options = optionLines(mcq);
  // The option the answer key names; an item without options has no answer to carry.
  if (!listOf(mcq, "options").isEmpty()) item.correctAnswer = answer_key::choiceAnswer(mcq).text;
  return item;
}

ExamSubItem headedChoice(const Json &mcq, int position) {
  ExamSubItem item = choice(mcq);
  if (position == 0) item.sectionHeader = choiceHeader;
  return item;
}

ExamSubItem trueFalse(const Json &question) {
  ExamSubItem item{textOf(question, "q")};
  item.correctAnswer = textOf(question, "ans");
  item.isTrueFalse = true;
  return item;
}

ExamSubItem answerLine(const Json &source) {
  ExamSubItem item = withAnswerLine(textOf(source, "raw"));
  item.correctAnswer = keyAnswerOf(source);
  return item;
}

ExamSubItem open(const Json &question) {
  ExamSubItem item = withAnswerLine(textOf(question, "q"));
  item.correctAnswer = keyAnswerOf(question);
  return item;
}

ExamSubItem headedOpen(const Json &question, int position) {
  ExamSubItem item = open(question);
  if (position == 0) item.sectionHeader = openHeader;
  return item;
}

ExamSubItem bracket(const Json &source) {
  ExamSubItem item{formatInlineBracketPrompt(textOf(source, "raw"))};
  if (has(source, "ans")) item.correctionTarget = item.correctAnswer = textOf(source, "ans");
  return item;
}

ExamSubItem rewrite(const Json &source) {
  ExamSubItem item = withAnswerLine(textOf(source, "raw"));
  if (has(source, "ans")) item.correctionTarget = item.correctAnswer = textOf(source, "ans");
  return item;
}

ExamSubItem story(const Json &source) {
  ExamSubItem item = withAnswerLine(withoutStoryTag(textOf(source, "raw")));
  item.correctAnswer = keyAnswerOf(source);
  return item;
}

ExamSubItem listeningAnswer(const Json &question) {
  ExamSubItem item = open(question);
  item.correctAnswer = textOf(question, "ans");
  return item;
}

ExamSubItem listeningGap(const Json &question) {
  QString text = textOf(question, "q");
  const QString answer = textOf(question, "ans");
  const bool hasGap = text.contains(QStringLiteral(".....")) || text.contains(QStringLiteral("_____")) ||
                      text.contains(QStringLiteral("…………"));
  if (!hasGap && !answer.isEmpty()) {
    const QString blank = QStringLiteral("…………………");
    const qsizetype at = text.indexOf(answer);
    if (at >= 0)
      text.replace(at, answer.size(), blank);
    else
      text += QStringLiteral(" ") + blank;
  }
  ExamSubItem item{text};
  item.correctionTarget = answer;
  item.correctAnswer = answer;
  return item;
}

ExamSubItem numberedRewrite(const Json &source, int position) {
  ExamSubItem item = withAnswerLine(numbered(position, textOf(source, "raw")));
  if (has(source, "ans")) {
    item.correctionTarget = textOf(source, "ans");
    item.correctAnswer = item.correctionTarget;
  }
  return item;
}

ExamSubItem numberedStory(const Json &source, int position) {
  ExamSubItem item = withAnswerLine(numbered(position, textOf(source, "raw")));
  item.correctAnswer = keyAnswerOf(source).value_or(QString());
  return item;
}

ExamSubItem answeredChoice(const Json &mcq, int position) {
  ExamSubItem item = plainAnsweredChoice(mcq);
  item.text = numbered(position, item.text);
  return item;
}

ExamSubItem plainAnsweredChoice(const Json &mcq) {
  ExamSubItem item = choice(mcq);
  item.correctAnswer = answeredChoiceAnswer(mcq);
  return item;
}

ExamSubItem multiSelect(const Json &source, int position) {
  ExamSubItem item{numbered(position, textOf(source, "q"))};
  item.options = optionLines(source, 5);
  const QList<Json> indices = has(source, "correctIndices") ? listOf(source, "correctIndices") : QList<Json>{0, 1};
  QStringList letters;
  for (const Json &index : indices)
    if (index.is_number()) letters << answer_key::optionLetter(int(std::clamp(index.get<double>(), 0.0, 4.0)));
  item.correctAnswer = letters.join(QStringLiteral(", "));
  return item;
}

ExamSubItem poolChoice(const Json &mcq) {
  ExamSubItem item = choice(mcq);
  // A built-in item standing in for the pool has no "ans": its answer is the option the key names.
  if (has(mcq, "ans") || !item.correctAnswer) item.correctAnswer = textOf(mcq, "ans");
  return item;
}

}  // namespace exam_sub_items
