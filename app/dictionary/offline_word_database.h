// Builds the offline word database: the curriculum word list, the three fixed lists and the
// words of the built-in units, one entry per word key (the earlier source wins), then merges
// the question banks' vocabularies into it. Pure functions of their inputs, so the build can
// run on a worker thread.
#pragma once
#include <QList>

#include "curriculum_units/modern_unit_data.h"
#include "dictionary/dictionary_entry.h"

struct BankGradeInfo;
struct BankUnit;

namespace offline_word_database {
QList<DictionaryEntry> build(const UnitList &baseUnits);
// "المرحلة الثانوية" for grade ids starting with "s", "المرحلة الإعدادية" for "prep", else primary.
QString stageLabel(const QString &gradeId);
// Merges one bank grade's vocabulary into the database in place.
void mergeBankVocabulary(QList<DictionaryEntry> &database, const BankGradeInfo &grade, const QList<BankUnit> &units);
}  // namespace offline_word_database
