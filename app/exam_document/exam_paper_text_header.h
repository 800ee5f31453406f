// The header and footer of the plain student paper, and the header facts both plain texts
// share. A switched-on value made of spaces is left out rather than printed as a bare label.
#pragma once
#include <QStringList>

#include "exam_document/exam_paper_text_lines.h"

class EditableExamState;

namespace paper_text {

// "Grade: ...", "Unit: ...", "Term: ...", "Teacher: ...", "Marks: n", those that apply, in order.
QStringList headerFacts(const EditableExamState &state);

void writeStudentHeader(const EditableExamState &state, TextLines &out);
void writeStudentFooter(const EditableExamState &state, TextLines &out);

}  // namespace paper_text
