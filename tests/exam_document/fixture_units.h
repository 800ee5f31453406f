// Small units built in code, one per grade family, with numbered pool items so a test can
// tell which bank item landed where.
#pragma once
#include "curriculum_units/modern_unit_data.h"
#include "exam_document/editable_exam_state.h"
#include "exam_document/prep_exam_blocks.h"

struct PoolSizes {
  int listening = 2, mcqs = 8, boxFill = 2, passages = 2, brackets = 6, reorder = 0, punctuation = 6, writing = 2,
      mrqs = 0, translations = 0;
};

ModernUnitData fixtureUnit(const QString &gradeId, int unitNumber, const PoolSizes &sizes = PoolSizes());

// "Q<k>" with options "Q<k> a" ... "Q<k> d", correct 0 and a focus that rotates through
// vocabulary, grammar and writing.
Json fixtureMcq(int k, const char *focus = "vocabulary");
Json fixtureRaw(const QString &prefix, int k);

// Prep blocks with two dialogues per unit, two prep3 story blocks and three rewrite and
// bracket items per model (three models).
class FakePrepExamBlocks : public PrepExamBlocks {
 public:
  QList<Json> getDialogues(const QString &gradeId, int unitNumber) const override;
  Json getPrep3Story(int unitNumber, int blockIndex) const override;
  QList<Json> getPrep3Rewrite(int unitNumber, int modelIndex) const override;
  QList<Json> getPrep3Brackets(int unitNumber, int modelIndex) const override;
  QList<Json> getAllPrep3Rewrite(int unitNumber) const override;
  QList<Json> getAllPrep3Brackets(int unitNumber) const override;
};

QStringList valuesOf(const QList<Json> &items, const char *key);

// A state over fixtureUnit with FakePrepExamBlocks.
EditableExamState fixtureState(const QString &gradeId, const PoolSizes &sizes = PoolSizes(), int unitNumber = 1,
                               bool advanced = false);
