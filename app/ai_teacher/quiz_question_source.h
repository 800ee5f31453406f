// The English quiz's built-in questions, which the bank matcher also searches. The quiz belongs
// to the study tools above the AI teacher: they hand their list in; until then it is empty.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

struct QuizQuestion {
  QString stage;
  QString skill;
  QString q;
  QStringList options;
  int correctIndex = 0;
  QString explanationAr;
};

namespace quiz_question_source {
const QList<QuizQuestion> &questions();
void setQuestions(QList<QuizQuestion> questions);
}  // namespace quiz_question_source
