// The bodies of the plain student paper, one per grade family's layout. Each writes the
// questions of its family in paper order; the header and footer are written around them.
#pragma once
#include "exam_document/exam_paper_text_lines.h"

class EditableExamState;

namespace paper_text {

void writeSecondaryPairPaper(const EditableExamState &state, TextLines &out);
void writeThirdSecondaryPaper(const EditableExamState &state, TextLines &out);
void writeThirdPreparatoryPaper(const EditableExamState &state, TextLines &out);
void writePreparatoryPairPaper(const EditableExamState &state, TextLines &out);
// Listening, reading and a structure-and-writing part; the upper primary grades add a reorder
// question and show fewer guiding elements in the sixth grade. The fourth primary grade and
// grade ids outside the nine take the basic variant.
void writeGeneralPaper(const EditableExamState &state, bool upperPrimary, TextLines &out);

}  // namespace paper_text
