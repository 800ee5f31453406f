// Turns the nine per-grade JSON question banks into material every feature can use: the bank
// units of one grade (loaded once per process, with the grade's built-in units standing in for
// a missing or unreadable bank, which the user is told once through the app's snack bar), and
// one merge pass that builds a curriculum unit from every bank unit and registers them with
// ComprehensiveCurriculumBank. Bank items that cannot be printed are left out as the bank is
// read (see bank_item_check.h), one log line each.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"
#include "curriculum_units/modern_unit_data.h"

class QuestionBankHubService {
 public:
  // The bank grades in their fixed order; the first is the default everywhere.
  static const QList<BankGradeInfo> &supportedGrades();
  // A teacher is offered every bank grade; anybody else those matching the preferred grade.
  static QList<BankGradeInfo> getGradesForUser(bool isTeacher, const QString &preferredGradeId = {});

  // Never fails; an unknown hub id loads the first supported grade.
  static QCoro::Task<QList<BankUnit>> loadUnitsForGrade(QString hubId);
  // Must be awaited before reading merged units; runs once per process.
  static QCoro::Task<> ensureExamBankMerged();

  static void resetForTesting();

 private:
  friend class BankUnitAdapterTest;
  static UnitRef buildModernUnitFromVerifiedBank(const ModernUnitData &builtIn, const BankUnit &unit,
                                                 const BankGradeInfo &grade);
  static QString normalizeText(const QString &text);
  static QList<BankUnit> parseBank(const BankGradeInfo &grade);
  static QList<BankUnit> fallbackUnits(const BankGradeInfo &grade);
  static UnitList mergeGrade(const BankGradeInfo &grade, const QList<BankUnit> &units);
};
