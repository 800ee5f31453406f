// The header and footer values of an exam paper, from the exam being edited.
#pragma once
#include <QString>
#include <optional>

#include "exam_document/exam_header_data.h"

class EditableExamState;

// The unit line carries one model mark: any old mark is removed, and " (Model X)" is added for
// letters other than A, or for any letter that the caller forces.
ExamHeaderData assembleExamHeader(const EditableExamState &state, bool isModelB,
                                  const std::optional<QString> &overrideModelLetter);
