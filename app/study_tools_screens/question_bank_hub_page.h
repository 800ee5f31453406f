// The entry to the grades' question banks: a summary banner with the grade's totals and one card
// per unit with its counters and ways into practice, talking lessons, games, the revision
// capsule, dictation and, for teachers, the exam generator. Teachers browse all nine grades;
// anybody else the grades of the preferred grade.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"

class PageAppBar;
class QVBoxLayout;

class QuestionBankHubPage : public QWidget {
  Q_OBJECT
 public:
  explicit QuestionBankHubPage(const QString &gradeId = {}, QWidget *parent = nullptr);

  QString selectedGradeId() const { return selectedGradeId_; }
  const QList<BankUnit> &units() const { return units_; }
  bool isLoading() const { return loading_; }
  void selectGrade(const QString &hubId);
  void selectStage(const QString &stage);
  void openUnit(const BankUnit &unit);

 private:
  BankGradeInfo currentGradeInfo() const;
  QList<BankGradeInfo> userGrades() const;
  void syncSelectedGrade(const QString &initialOverride);
  void onRoleOrGradeChanged();
  void loadUnits();
  void changeStudentGrade();
  void rebuild();
  QWidget *buildTeacherSelector();
  QWidget *buildStudentHeader();
  QWidget *buildBanner();
  QWidget *buildUnitCard(const BankUnit &unit, bool teacher);

  QString selectedGradeId_;
  QString stageFilter_;
  QList<BankUnit> units_;
  bool loading_ = true;
  int loadGeneration_ = 0;
  PageAppBar *bar_ = nullptr;
  QWidget *barAction_ = nullptr;
  QVBoxLayout *column_ = nullptr;
};
