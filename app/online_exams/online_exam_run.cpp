#include "online_exams/online_exam_run.h"

#include "platform/core/random.h"

namespace online_exam_run {

QList<OnlineExamQuestion> prepareQuestions(const OnlineExamData &exam, SeededRandom &random) {
  QList<OnlineExamQuestion> prepared;
  for (const OnlineExamQuestion &question : exam.questions) {
    if (!exam.shuffleOptions || question.type != OnlineExamQuestionType::mcq || question.options.size() < 2) {
      prepared.append(question);
      continue;
    }
    QStringList options = question.options;
    random.shuffle(options);
    const QString correct = OnlineExamQuestion::normalizeAnswer(question.correctAnswer);
    int correctIndex = 0;
    for (int i = 0; i < options.size(); ++i) {
      if (OnlineExamQuestion::normalizeAnswer(options[i]) == correct) {
        correctIndex = i;
        break;
      }
    }
    prepared.append(question.copyWith(options, correctIndex));
  }
  if (exam.shuffleQuestions) random.shuffle(prepared);
  return prepared;
}

bool isAnswered(const QMap<QString, QString> &answers, const QString &questionId) {
  return !answers.value(questionId).trimmed().isEmpty();
}

int answeredCount(const QList<OnlineExamQuestion> &questions, const QMap<QString, QString> &answers) {
  int count = 0;
  for (const OnlineExamQuestion &question : questions) count += isAnswered(answers, question.id) ? 1 : 0;
  return count;
}

QString optionLabel(OnlineExamQuestionType type, int index) {
  if (type == OnlineExamQuestionType::trueFalse) return index == 0 ? QStringLiteral("T") : QStringLiteral("F");
  if (index >= 0 && index < 5) return QString(QLatin1Char(static_cast<char>('A' + index)));
  return QString::number(index + 1);
}

bool isMostlyArabic(const QString &text) {
  int arabic = 0;
  int latin = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x0600 && u <= 0x06FF) {
      ++arabic;
    } else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')) {
      ++latin;
    }
  }
  return arabic + latin > 0 && arabic >= latin;
}

QString clockText(int seconds) {
  const int s = std::max(0, seconds);
  return QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace online_exam_run
