// The student's study centre: this week's lesson of the student's grade from the curriculum
// map, stepping through the term or picking another grade, unit and lesson, and the study
// tools for the grade and unit on show. Every tool is an action the shell hands in; the
// cockpit opens nothing itself but its lesson picker.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;

// Where the tab's list was scrolled to, kept by the shell across rebuilds of the tab.
struct ScrollPositionKeeper {
  int offset = 0;
};

struct StudentStudyCockpitInputs {
  ScrollPositionKeeper *scrollKeeper = nullptr;
  std::function<QCoro::Task<>()> refresh;
  // Shown under the hero card when given; the cockpit takes ownership.
  QWidget *countdownCard = nullptr;
  int downloadsCount = 0;
  int wordbookCount = 0;
  std::function<void()> openDownloads;
  std::function<void()> openWordbook;
  std::function<void()> enterByCode;
  std::function<void()> aiLibrarian;
  std::function<void(const QString &gradeId)> questionBank;
  std::function<void(const QString &gradeId, int unitNumber)> dictation;
  std::function<void(const QString &gradeId, int unitNumber)> games;
  std::function<void(const QString &gradeId, int unitNumber)> unitRevision;
  std::function<void(const QString &gradeId, int unitNumber)> examSkills;
  std::function<void()> talkingDictionary;
  std::function<void()> englishDictionary;
  std::function<void()> quickQuizzes;
  std::function<void()> studyAndFocus;
};

class StudentStudyCockpit : public QWidget {
  Q_OBJECT
 public:
  // Below this width the tools grid shows one tile per row.
  static constexpr int twoColumnWidth = 280;

  explicit StudentStudyCockpit(StudentStudyCockpitInputs inputs, QWidget *parent = nullptr);

  QString currentGradeId() const { return gradeId_; }
  int currentUnitNumber() const { return unitNumber_; }
  int currentLessonNumber() const { return lessonNumber_; }
  const StudentStudyCockpitInputs &inputs() const { return inputs_; }
  int toolColumns() const { return toolColumns_; }

  void selectGrade(const QString &gradeId);
  void stepNext();
  void stepPrevious();
  // Sets the shown lesson as the lesson picker's apply button does.
  void applyLesson(const QString &gradeId, int unitNumber, int lessonNumber);

 protected:
  void resizeEvent(QResizeEvent *event) override;

 private:
  QWidget *buildHero(QWidget *parent);
  QWidget *buildRibbon(QWidget *parent);
  QWidget *buildLessonCard(QWidget *parent);
  QWidget *buildTools(QWidget *parent);
  void showRecommended(const QString &gradeId);
  void onGlobalGradeChanged();
  void refreshLesson();
  void layoutTools(int columns);
  QCoro::Task<> showLessonPickerSheet();

  StudentStudyCockpitInputs inputs_;
  QString gradeId_;
  int unitNumber_ = 1;
  int lessonNumber_ = 1;
  int toolColumns_ = 0;

  QLabel *heroLine_ = nullptr;
  QList<QPushButton *> gradeChips_;
  QProgressBar *progressBar_ = nullptr;
  QLabel *progressText_ = nullptr;
  QPushButton *previous_ = nullptr;
  QPushButton *next_ = nullptr;
  QPushButton *middle_ = nullptr;
  QLabel *objective_ = nullptr;
  QGridLayout *toolGrid_ = nullptr;
  QList<QPushButton *> tiles_;
};
