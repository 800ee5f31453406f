// One English quiz in play: the current question, the first answer given to it, the score,
// and the end, which goes into the activity log once.
#pragma once
#include <QList>
#include <optional>

#include "study_tools/english_quiz.h"

class EnglishQuizRun {
 public:
  EnglishQuizRun() = default;
  EnglishQuizRun(QList<QuizQuestion> questions, QString logTitle);

  const QList<QuizQuestion> &questions() const { return questions_; }
  int total() const { return static_cast<int>(questions_.size()); }
  int index() const { return index_; }
  const QuizQuestion *current() const;
  std::optional<int> selected() const { return selected_; }
  bool answered() const { return selected_.has_value(); }
  int score() const { return score_; }
  bool finished() const { return finished_; }
  bool isLast() const { return index_ + 1 >= total(); }

  // Only the first answer to a question counts.
  void submit(int option);
  // The next question, or the end on the last one (recorded in the activity log once).
  void next();

 private:
  QList<QuizQuestion> questions_;
  QString logTitle_;
  int index_ = 0;
  std::optional<int> selected_;
  int score_ = 0;
  bool finished_ = false;
};
