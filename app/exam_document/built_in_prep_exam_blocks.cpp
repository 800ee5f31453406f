#include "exam_document/built_in_prep_exam_blocks.h"

#include "preparatory_banks/prep_dialogue_bank.h"

using Bank = PrepStageDialogueAndStoryBank;

QList<Json> BuiltInPrepExamBlocks::getDialogues(const QString &gradeId, int unitNumber) const {
  return Bank::getDialogues(gradeId, unitNumber);
}
Json BuiltInPrepExamBlocks::getPrep3Story(int unitNumber, int blockIndex) const {
  return Bank::getPrep3Story(unitNumber, blockIndex);
}
QList<Json> BuiltInPrepExamBlocks::getPrep3Rewrite(int unitNumber, int modelIndex) const {
  return Bank::getPrep3Rewrite(unitNumber, modelIndex);
}
QList<Json> BuiltInPrepExamBlocks::getPrep3Brackets(int unitNumber, int modelIndex) const {
  return Bank::getPrep3Brackets(unitNumber, modelIndex);
}
QList<Json> BuiltInPrepExamBlocks::getAllPrep3Rewrite(int unitNumber) const {
  return Bank::getAllPrep3Rewrite(unitNumber);
}
QList<Json> BuiltInPrepExamBlocks::getAllPrep3Brackets(int unitNumber) const {
  return Bank::getAllPrep3Brackets(unitNumber);
}
