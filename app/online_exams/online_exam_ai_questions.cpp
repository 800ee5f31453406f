#include "online_exams/online_exam_ai_questions.h"

#include "online_exams/online_exam_map_reading.h"

namespace online_exam_ai_questions {

QString typeWord(OnlineExamQuestionType kind) {
  switch (kind) {
    case OnlineExamQuestionType::mcq:
      return QStringLiteral("mcq");
    case OnlineExamQuestionType::trueFalse:
      return QStringLiteral("trueFalse");
    case OnlineExamQuestionType::shortAnswer:
      return QStringLiteral("rewriteOrBrackets");
  }
  return QStringLiteral("mcq");
}

namespace {

// The options of a choice entry, trimmed, empty ones removed; nothing when one is not a text.
std::optional<QStringList> optionsOf(const Json &entry) {
  const std::optional<QStringList> given = ai_answer_items::texts(exam_map::list(entry, "options"));
  if (!given) return std::nullopt;
  QStringList options;
  for (const QString &option : *given)
    if (!option.trimmed().isEmpty()) options << option.trimmed();
  return options;
}

// Fills the key of a choice or true-or-false question from the answer; the flaw when it cannot.
std::optional<AiItemFlaw> keyQuestion(OnlineExamQuestion &q, const Json &entry, const QString &answer) {
  if (q.type == OnlineExamQuestionType::shortAnswer) {
    q.correctAnswer = answer;
    return std::nullopt;
  }
  if (q.type == OnlineExamQuestionType::trueFalse) {
    q.options = trueFalseOptions();
  } else {
    const std::optional<QStringList> options = optionsOf(entry);
    if (!options) return AiItemFlaw::notText;
    if (const auto flaw = ai_answer_items::optionsFlaw(*options, 2)) return flaw;
    q.options = *options;
  }
  const std::optional<qsizetype> key = ai_answer_items::keyIndex(q.options, answer);
  if (!key)
    return q.type == OnlineExamQuestionType::trueFalse ? AiItemFlaw::notTrueOrFalse : AiItemFlaw::keyNotAnOption;
  q.correctIndex = static_cast<int>(*key);
  q.correctAnswer = q.options[q.correctIndex];
  return std::nullopt;
}

}  // namespace

Reading read(const Json &answer, OnlineExamQuestionType kind, qint64 micros) {
  Reading reading;
  const Json &items = exam_map::list(answer, "items");
  for (qsizetype i = 0; i < static_cast<qsizetype>(items.size()); ++i) {
    const Json &entry = items[static_cast<size_t>(i)];
    if (!entry.is_object()) continue;
    reading.hadEntries = true;
    const ai_answer_items::TextReading prompt = ai_answer_items::text(entry, "prompt");
    const ai_answer_items::TextReading correct = ai_answer_items::text(entry, "correctAnswer");
    if (prompt.flaw || correct.flaw) {
      reading.leftOut.add(AiItemFlaw::notText);
      continue;
    }
    if (prompt.text.trimmed().isEmpty() || correct.text.trimmed().isEmpty()) {
      reading.leftOut.add(AiItemFlaw::incomplete);
      continue;
    }
    OnlineExamQuestion q;
    q.id = QStringLiteral("ai_") + QString::number(micros) + QLatin1Char('_') + QString::number(i);
    q.type = kind;
    q.prompt = prompt.text.trimmed();
    q.sourceLabel = QStringLiteral(u"توليد ذكي AI");
    if (const std::optional<AiItemFlaw> flaw = keyQuestion(q, entry, correct.text.trimmed())) {
      reading.leftOut.add(*flaw);
      continue;
    }
    reading.questions.append(q);
  }
  return reading;
}

}  // namespace online_exam_ai_questions
