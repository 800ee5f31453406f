#include "exam_document/exam_answer_key_rules.h"

#include <algorithm>
#include <cmath>

#include "exam_document/exam_item_normalizers.h"

using exam_items::has;
using exam_items::textOf;

namespace answer_key {

QString optionLetter(qint64 index) { return QChar(u'a' + static_cast<char16_t>(index)); }

namespace {

// A stored index as a whole number inside 0 .. optionCount - 1 (0 when there are no options).
qint64 clampedIndex(double value, qsizetype optionCount) {
  const double last = optionCount > 0 ? static_cast<double>(optionCount - 1) : 0.0;
  return static_cast<qint64>(std::clamp(std::trunc(value), 0.0, last));
}

}  // namespace

ChoiceAnswer choiceAnswer(const Json &mcq) {
  const QStringList options = paper_text::textsOf(mcq, "options");
  const double stored = has(mcq, "correct") && mcq.at("correct").is_number() ? mcq.at("correct").get<double>() : 0.0;
  const qint64 k = clampedIndex(stored, options.size());
  return {optionLetter(k), options.value(k)};
}

QString choiceLine(const QString &label, const Json &mcq) {
  const ChoiceAnswer answer = choiceAnswer(mcq);
  return label + QStringLiteral(". (") + answer.letter + QStringLiteral(") ") + answer.text;
}

QString multiSelectAnswer(const Json &mrq) {
  const QStringList options = paper_text::textsOf(mrq, "options");
  const Json indices =
      has(mrq, "correctIndices") && mrq.at("correctIndices").is_array() ? mrq.at("correctIndices") : Json{0, 1};
  QStringList parts;
  for (const Json &entry : indices) {
    if (!entry.is_number()) continue;
    const qint64 k = clampedIndex(entry.get<double>(), options.size());
    parts << u'(' + optionLetter(k) + QStringLiteral(") ") + options.value(k);
  }
  return parts.join(QStringLiteral(", "));
}

void writeChoiceLines(const QList<Json> &mcqs, TextLines &out, qint64 first) {
  qint64 n = first;
  for (const Json &mcq : mcqs) out.line(choiceLine(QString::number(n++), mcq));
}

void writeOpenAnswers(const QList<Json> &items, TextLines &out, qint64 first) {
  out.numberedItems(items, "ans", items.size(), TextLines::Rule::none, first);
}

void writeGapAnswers(const Json &item, TextLines &out) {
  qint64 n = 0;
  for (const QString &answer : paper_text::textsOf(item, "answers"))
    out.line(u'(' + QString::number(++n) + QStringLiteral(") ") + answer);
}

void writeCorrectedAnswers(const QList<Json> &items, TextLines &out) {
  qint64 n = 0;
  for (const Json &item : items)
    out.numbered(++n, has(item, "corrected") ? textOf(item, "corrected") : textOf(item, "ans"));
}

}  // namespace answer_key
