// The bodies of the answer key, one per exam form. Each answers, in paper order, the items
// that the printed paper of its form shows, including the items the paper adds where the
// exam's selection is short; the header above and the writing sample below are common.
#pragma once
#include "exam_document/exam_paper_text_lines.h"

class EditableExamState;

namespace answer_key {

void writeAdvancedKey(const EditableExamState &state, paper_text::TextLines &out);
void writeSecondaryPairKey(const EditableExamState &state, paper_text::TextLines &out);
void writeThirdSecondaryKey(const EditableExamState &state, paper_text::TextLines &out);
void writeThirdPreparatoryKey(const EditableExamState &state, paper_text::TextLines &out);
void writePreparatoryPairKey(const EditableExamState &state, paper_text::TextLines &out);
void writePrimaryKey(const EditableExamState &state, bool upperPrimary, paper_text::TextLines &out);

}  // namespace answer_key
