// Folds several units of one grade into one synthetic unit, so an exam that fills itself from a
// single unit can cover them all: every pool interleaves the units' pools position by position,
// so the first items of every unit come before the second items of any unit.
#pragma once
#include <QList>
#include <QStringList>
#include <functional>

#include "curriculum_units/modern_unit_data.h"

class ModernCurriculumBank {
 public:
  // One number (or none: unit 1) gives the stored unit itself.
  static UnitRef buildCumulativeUnit(const QString &grade, const QList<int> &unitNumbers);

 private:
  template <typename Item>
  static QList<Item> interleaveUnique(const QList<QList<Item>> &lists, const std::function<QString(const Item &)> &key);
};
