// The interactive English quiz: one question at a time, marked at once and explained in Arabic,
// a running score and a result card; the finished quiz goes into the activity log. A student
// gets the stage and grade of the preferred grade; a teacher picks any stage and grade.
#pragma once
#include <QString>
#include <QWidget>

#include "study_tools/english_quiz_run.h"

class PageAppBar;
class QVBoxLayout;

class EnglishQuizPage : public QWidget {
  Q_OBJECT
 public:
  explicit EnglishQuizPage(QWidget *parent = nullptr);

  const EnglishQuizRun &run() const { return run_; }
  QString stage() const { return stage_; }
  QString gradeId() const { return gradeId_; }
  int fullPoolSize() const { return fullPoolSize_; }
  void rebuildQuiz(bool shuffle);
  void submitOption(int option);
  void nextQuestion();
  void selectStage(const QString &stage);
  void selectTeacherGrade(const QString &gradeId, const QString &stage);
  void setSkill(const QString &skill);
  void setCount(int count);

  static QColor stageColor(const QString &stage);

 private:
  void syncWithUserGradePreference();
  QList<QuizQuestion> buildFullPool() const;
  void rebuild();
  QWidget *buildHeader();
  QWidget *buildControls();
  QWidget *buildQuestionCard();
  QWidget *buildResultCard();
  void changeStudentGrade();

  QString stage_;
  QString gradeId_ = QStringLiteral("sec3");
  QString skill_;
  int count_ = 10;
  int fullPoolSize_ = 0;
  EnglishQuizRun run_;
  PageAppBar *bar_ = nullptr;
  QVBoxLayout *column_ = nullptr;
};
