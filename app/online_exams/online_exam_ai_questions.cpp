#include "online_exams/online_exam_ai_questions.h"

#include <QRegularExpression>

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

bool meansTrue(const QString &answer) {
  // Words, not substrings: "Not true" and "untrue" hold "true" and still mean False.
  static const QRegularExpression nonLetters(QStringLiteral("[^a-z']+"));
  const QStringList words = OnlineExamQuestion::normalizeAnswer(answer).split(nonLetters, Qt::SkipEmptyParts);
  static const QStringList negations = {QStringLiteral("not"), QStringLiteral("no"), QStringLiteral("never"),
                                        QStringLiteral("false"), QStringLiteral("untrue")};
  for (const QString &word : words)
    if (negations.contains(word) || word.endsWith(QLatin1String("n't"))) return false;
  return words.contains(QStringLiteral("true"));
}

Reading read(const Json &answer, OnlineExamQuestionType kind, qint64 micros) {
  Reading reading;
  const Json &items = exam_map::list(answer, "items");
  for (qsizetype i = 0; i < static_cast<qsizetype>(items.size()); ++i) {
    const Json &entry = items[static_cast<size_t>(i)];
    if (!entry.is_object()) continue;
    reading.hadEntries = true;
    const QString prompt = exam_map::text(entry, "prompt").trimmed();
    const QString correct = exam_map::text(entry, "correctAnswer").trimmed();
    if (prompt.isEmpty() || correct.isEmpty()) continue;
    OnlineExamQuestion q;
    q.id = QStringLiteral("ai_") + QString::number(micros) + QLatin1Char('_') + QString::number(i);
    q.type = kind;
    q.prompt = prompt;
    q.sourceLabel = QStringLiteral(u"توليد ذكي AI");
    if (kind == OnlineExamQuestionType::mcq) {
      for (const Json &option : exam_map::list(entry, "options")) {
        const QString text = exam_map::textOf(option).trimmed();
        if (!text.isEmpty()) q.options.append(text);
      }
      if (q.options.size() < 2) continue;
      const QString wanted = OnlineExamQuestion::normalizeAnswer(correct);
      q.correctIndex = 0;
      for (qsizetype k = 0; k < q.options.size(); ++k) {
        if (OnlineExamQuestion::normalizeAnswer(q.options[k]) == wanted) {
          q.correctIndex = static_cast<int>(k);
          break;
        }
      }
      q.correctAnswer = q.options[q.correctIndex];
    } else if (kind == OnlineExamQuestionType::trueFalse) {
      q.options = trueFalseOptions();
      q.correctIndex = meansTrue(correct) ? 0 : 1;
      q.correctAnswer = q.options[q.correctIndex];
    } else {
      q.correctAnswer = correct;
    }
    reading.questions.append(q);
  }
  return reading;
}

}  // namespace online_exam_ai_questions
