#include "study_tools/english_quiz_run.h"

#include "students/activity_log_service.h"

EnglishQuizRun::EnglishQuizRun(QList<QuizQuestion> questions, QString logTitle)
    : questions_(std::move(questions)), logTitle_(std::move(logTitle)) {}

const QuizQuestion *EnglishQuizRun::current() const {
  return index_ >= 0 && index_ < questions_.size() ? &questions_.at(index_) : nullptr;
}

void EnglishQuizRun::submit(int option) {
  if (answered() || finished_ || !current()) return;
  selected_ = option;
  if (option == current()->correctIndex) ++score_;
}

void EnglishQuizRun::next() {
  if (finished_ || !answered()) return;
  if (!isLast()) {
    ++index_;
    selected_.reset();
    return;
  }
  finished_ = true;
  ActivityLogService::recordQuizResult(score_, logTitle_, total());
}
