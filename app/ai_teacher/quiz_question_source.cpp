#include "ai_teacher/quiz_question_source.h"

namespace {
QList<QuizQuestion> &storedQuizQuestions() {
  static QList<QuizQuestion> questions;
  return questions;
}
}  // namespace

const QList<QuizQuestion> &quiz_question_source::questions() { return storedQuizQuestions(); }
void quiz_question_source::setQuestions(QList<QuizQuestion> questions) { storedQuizQuestions() = std::move(questions); }
