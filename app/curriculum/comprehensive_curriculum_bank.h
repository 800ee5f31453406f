// Which units a curriculum grade has. Two sources: the built-in units of the content banks and,
// once the question-bank hub has merged the JSON banks, the merged units registered per grade.
// Merged units win. Every lookup normalises its grade text first, so any alias may be passed.
#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "curriculum_units/modern_unit_data.h"

struct GradeCatalogEntry {
  QString id;
  QString name;
  QString nameEn;
  QString stage;
  QString blueprintSummary;  // the line naming the grade's official exam form and marks
};

class ComprehensiveCurriculumBank {
 public:
  // The nine curriculum grades in the system's canonical order.
  static const QList<GradeCatalogEntry> &gradeCatalog();

  // One of p4 p5 p6 prep1 prep2 prep3 sec1 sec2_bac sec3; anything unknown is p6.
  static QString normalizeGradeId(const QString &grade);
  static QString getEnglishGradeHeader(const QString &grade);

  static UnitList baseUnits();
  // The grade's built-in units, else the p6 units.
  static UnitList getBaseUnitsForGrade(const QString &grade);
  // The grade's merged units when registered, else its built-in units.
  static UnitList getUnitsForGrade(const QString &grade);
  // The unit with that number, else the grade's first unit. Never null: when the grade has no
  // units at all (no built-in content loaded) it is an empty unit of the normalised grade with
  // the asked number, so callers can always read it.
  static UnitRef findUnit(const QString &grade, int unitNumber);
  // The same among the built-in units only, whether or not the banks were merged: for a reader
  // that takes the bank's own items itself and wants the built-in unit beside them.
  static UnitRef findBaseUnit(const QString &grade, int unitNumber);
  static UnitList allUnits();

  static bool isMergedWithJsonBanks();
  // Stores a non-empty list under the normalised grade, replacing an earlier one.
  static void registerMergedGradeUnits(const QString &grade, const UnitList &units);

  // Tests supply their own built-in units (in bank order) in place of the content banks.
  static void setBaseUnitsForTesting(const std::optional<UnitList> &units);
  static void resetForTesting();

 private:
  static QHash<QString, UnitList> &mergedUnitsByGrade();
};
