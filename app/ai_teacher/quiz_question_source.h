// The English quiz's built-in questions, which the bank matcher also searches. The quiz belongs
// to the study tools above the AI teacher: the shell hands their list in at start; until then
// it is empty.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "curriculum/quiz_question.h"

namespace quiz_question_source {
const QList<QuizQuestion> &questions();
void setQuestions(QList<QuizQuestion> questions);
}  // namespace quiz_question_source
