#include "online_exams/online_exam_question.h"

#include <QRegularExpression>

#include "online_exams/online_exam_map_reading.h"
#include "platform/core/answer_form.h"
#include "platform/core/text_limits.h"
#include "platform/core/ecma_regex.h"

namespace online_exam_question_type {
QString name(OnlineExamQuestionType type) {
  switch (type) {
    case OnlineExamQuestionType::mcq:
      return QStringLiteral("mcq");
    case OnlineExamQuestionType::trueFalse:
      return QStringLiteral("trueFalse");
    case OnlineExamQuestionType::shortAnswer:
      return QStringLiteral("shortAnswer");
  }
  return QStringLiteral("mcq");
}

OnlineExamQuestionType fromName(const QString &name) {
  if (name == QLatin1String("trueFalse")) return OnlineExamQuestionType::trueFalse;
  if (name == QLatin1String("shortAnswer")) return OnlineExamQuestionType::shortAnswer;
  return OnlineExamQuestionType::mcq;
}
}  // namespace online_exam_question_type

QStringList trueFalseOptions() { return {QStringLiteral("True"), QStringLiteral("False")}; }

namespace {
QStringList textItems(const Json &array) {
  QStringList items;
  for (const Json &item : array) items.append(exam_map::textOf(item));
  return items;
}

const QRegularExpression &alternativeSplit() {
  static const QRegularExpression pattern = text::ecmaRegex(QStringLiteral("\\s*[|\\/]\\s*"));
  return pattern;
}
}  // namespace

OnlineExamQuestion OnlineExamQuestion::fromMap(const Json &map) {
  OnlineExamQuestion q;
  q.id = exam_map::text(map, "id");
  q.type = online_exam_question_type::fromName(exam_map::text(map, "type"));
  q.prompt = exam_map::text(map, "prompt");
  q.options = textItems(exam_map::list(map, "options"));
  q.correctIndex = exam_map::integer(map, "correctIndex", 0);
  q.correctAnswer = exam_map::text(map, "correctAnswer");
  for (const QString &answer : textItems(exam_map::list(map, "acceptableAnswers")))
    if (!answer.trimmed().isEmpty()) q.acceptableAnswers.append(answer);
  q.marks = std::clamp(exam_map::integer(map, "marks", 1), 1, 20);
  q.explanationAr = exam_map::text(map, "explanationAr");
  q.sourceLabel = exam_map::text(map, "sourceLabel");
  return q;
}

Json OnlineExamQuestion::toMap() const {
  return Json{{"id", json::toStd(id)},
              {"type", json::toStd(online_exam_question_type::name(type))},
              {"prompt", json::toStd(prompt)},
              {"options", json::fromStringList(options)},
              {"correctIndex", correctIndex},
              {"correctAnswer", json::toStd(correctAnswer)},
              {"acceptableAnswers", json::fromStringList(acceptableAnswers)},
              {"marks", marks},
              {"explanationAr", json::toStd(explanationAr)},
              {"sourceLabel", json::toStd(sourceLabel)}};
}

Json OnlineExamQuestion::toPublicMap() const {
  return Json{{"id", json::toStd(id)},
              {"type", json::toStd(online_exam_question_type::name(type))},
              {"prompt", json::toStd(prompt)},
              {"options", json::fromStringList(options)},
              {"marks", marks},
              {"sourceLabel", json::toStd(sourceLabel)}};
}

Json OnlineExamQuestion::toKeyMap() const {
  return Json{{"correctIndex", correctIndex},
              {"correctAnswer", json::toStd(correctAnswer)},
              {"acceptableAnswers", json::fromStringList(acceptableAnswers)},
              {"explanationAr", json::toStd(explanationAr)}};
}

void OnlineExamQuestion::applyKey(const Json &key) {
  correctIndex = exam_map::integer(key, "correctIndex", 0);
  correctAnswer = exam_map::text(key, "correctAnswer");
  acceptableAnswers.clear();
  for (const QString &answer : textItems(exam_map::list(key, "acceptableAnswers")))
    if (!answer.trimmed().isEmpty()) acceptableAnswers.append(answer);
  explanationAr = exam_map::text(key, "explanationAr");
}

OnlineExamQuestion OnlineExamQuestion::copyWith(const QStringList &newOptions, int newCorrectIndex) const {
  OnlineExamQuestion copy = *this;
  copy.options = newOptions;
  copy.correctIndex = newCorrectIndex;
  return copy;
}

QString OnlineExamQuestion::normalizeAnswer(const QString &answer) { return text::answerForm(answer); }

bool OnlineExamQuestion::isAnswerCorrect(const std::optional<QString> &answer) const {
  if (!answer) return false;
  const QString given = normalizeAnswer(*answer);
  if (given.isEmpty()) return false;
  if (type != OnlineExamQuestionType::shortAnswer) {
    if (correctIndex >= 0 && correctIndex < options.size() && given == normalizeAnswer(options[correctIndex]))
      return true;
    return given == normalizeAnswer(correctAnswer);
  }
  QStringList accepted{correctAnswer};
  accepted += acceptableAnswers;
  for (const QString &entry : accepted) {
    for (const QString &part : entry.split(alternativeSplit())) {
      const QString normal = normalizeAnswer(part);
      if (!normal.isEmpty() && normal == given) return true;
    }
  }
  return false;
}

QString OnlineExamQuestion::textLengthRefusal() const {
  QString refusal = text_limits::refusal(QStringLiteral(u"نص السؤال"), prompt, kQuestionPromptMaxChars);
  QStringList answers = options;
  answers << correctAnswer << acceptableAnswers;
  for (const QString &answer : answers) {
    if (refusal.isEmpty())
      refusal = text_limits::refusal(QStringLiteral(u"نص الاختيار أو الإجابة"), answer, kQuestionOptionMaxChars);
  }
  if (refusal.isEmpty())
    refusal = text_limits::refusal(QStringLiteral(u"شرح الإجابة"), explanationAr, kQuestionExplanationMaxChars);
  if (refusal.isEmpty())
    refusal = text_limits::refusal(QStringLiteral(u"مصدر السؤال"), sourceLabel, kQuestionLabelMaxChars);
  if (refusal.isEmpty() && options.size() > kQuestionMostOptions)
    refusal =
        QStringLiteral(u"عدد الاختيارات أكثر من المسموح (%1 والحد %2)").arg(options.size()).arg(kQuestionMostOptions);
  if (refusal.isEmpty() && acceptableAnswers.size() > kQuestionMostOptions)
    refusal = QStringLiteral(u"عدد الإجابات المقبولة أكثر من المسموح (%1 والحد %2)")
                  .arg(acceptableAnswers.size())
                  .arg(kQuestionMostOptions);
  return refusal;
}
