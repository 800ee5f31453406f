// The preparatory exam blocks as the built-in preparatory bank holds them; the exam state's
// default source.
#pragma once
#include "exam_document/prep_exam_blocks.h"

class BuiltInPrepExamBlocks : public PrepExamBlocks {
 public:
  QList<Json> getDialogues(const QString &gradeId, int unitNumber) const override;
  Json getPrep3Story(int unitNumber, int blockIndex) const override;
  QList<Json> getPrep3Rewrite(int unitNumber, int modelIndex) const override;
  QList<Json> getPrep3Brackets(int unitNumber, int modelIndex) const override;
  QList<Json> getAllPrep3Rewrite(int unitNumber) const override;
  QList<Json> getAllPrep3Brackets(int unitNumber) const override;
};
