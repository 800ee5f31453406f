// The student's study centre in its first form: the hero buttons, the two metrics and one
// entry per study tool. Every action is a callback of the shell; the cockpit passes its own
// current grade and unit to the tools that take them.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>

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
  explicit StudentStudyCockpit(StudentStudyCockpitInputs inputs, QWidget *parent = nullptr);

  // The curriculum grade and unit the tools open on: the preferred grade, unit 1.
  QString currentGradeId() const { return gradeId_; }
  int currentUnitNumber() const { return unitNumber_; }
  const StudentStudyCockpitInputs &inputs() const { return inputs_; }

 private:
  StudentStudyCockpitInputs inputs_;
  QString gradeId_;
  int unitNumber_ = 1;
};
