// Questions taken from the curriculum banks into a free exam: one multiple-choice question, the
// first five of a unit as one block, or a unit's find-and-correct paragraph as a box-fill block.
#pragma once
#include "curriculum/bank_mcq.h"
#include "curriculum/bank_terminology_find_replace.h"
#include "curriculum/bank_unit.h"
#include "free_exam/free_exam_project.h"

namespace free_exam_bank {
// Options "A" to "D" in that order, empty ones dropped.
FreeExamSubItem itemFromMcq(const BankMcq &mcq);
// Into the project's last multiple-choice block (one more mark), else a new block of 1 mark.
void addSingleMcq(FreeExamProject &project, const BankMcq &mcq);
// At most the first five questions of the unit, one mark each.
FreeExamBlock firstMcqsBlock(const BankUnit &unit);
FreeExamBlock paragraphBlock(const BankTerminologyFindReplace &task);
}  // namespace free_exam_bank
