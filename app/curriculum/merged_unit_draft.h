// The pools of one merged unit while the bank unit adapter fills them, step by step.
#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_mcq.h"
#include "curriculum/bank_unit.h"
#include "curriculum_units/modern_unit_data.h"

struct MergedUnitDraft {
  const ModernUnitData &builtIn;
  const BankUnit &unit;
  const BankGradeInfo &entry;
  QString grade;   // the curriculum grade id of the bank
  QString header;  // "Unit 3: When Nature Changes"

  QStringList vocabulary;
  QList<Json> listening, mcqs, boxFill, passages, brackets, reorderPool, punctuation, writing, translationPool;
  QSet<QString> mcqKeys;  // comparison keys of the questions the MCQ pool took

  // Offers one bank MCQ to the unit's MCQ pool; duplicates, five-option and non-grammar kinds
  // (reading, translation, concept, multiple select) stay out.
  void addBankMcqToPool(const BankMcq &mcq);
};

namespace merged_unit {

// Comparison key for duplicate tests: lower case, only a-z, 0-9 and Arabic letters.
QString normalizeText(const QString &text);
// A bank MCQ as an exam item: "q", four "options" (A-D), "correct" 0..3.
Json mcqItem(const BankMcq &mcq);
// "True" when the item marks its statement true, by boolean or by its answer text.
QString trueFalse(const Json &item);
Json stringArray(const QStringList &list);

// The sections of the bank unit's mock exam, by their kind.
void addMockExam(MergedUnitDraft &draft);

}  // namespace merged_unit
