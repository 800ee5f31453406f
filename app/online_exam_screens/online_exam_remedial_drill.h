// The remedial drill: the questions a student got wrong, asked again one by one in a sheet,
// each judged once at its check with the right answer and the explanation shown at once, and a
// summary of how many were right at the end. Nothing is stored: the attempt stays as it was.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

#include "online_exams/online_exam_question.h"

class NoteLabel;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class OnlineExamRemedialDrill : public QWidget {
  Q_OBJECT
 public:
  explicit OnlineExamRemedialDrill(QList<OnlineExamQuestion> questions, QWidget *parent = nullptr);

  // Opens the drill in a sheet over context and returns once it is closed; nothing for no
  // questions.
  static QCoro::Task<> open(QWidget *context, QList<OnlineExamQuestion> questions);

  int currentIndex() const { return index_; }
  int correctCount() const { return correct_; }
  bool finished() const { return index_ >= questions_.size(); }
  std::optional<bool> result() const { return result_; }

 private:
  void rebuild();
  void scheduleRebuild();
  void buildQuestion();
  // The choice, the judgement and the main button of the question shown, changed in place.
  void showAnswerState();
  void buildSummary();
  void choose(const QString &option);
  void pressMain();

  QList<OnlineExamQuestion> questions_;
  int index_ = 0;
  int correct_ = 0;
  std::optional<QString> selected_;
  std::optional<bool> result_;
  QString typed_;  // the answer field's text, kept across rebuilds
  QVBoxLayout *column_ = nullptr;
  QLineEdit *field_ = nullptr;
  QList<QPushButton *> options_;
  NoteLabel *feedback_ = nullptr;
  QPushButton *main_ = nullptr;
};
