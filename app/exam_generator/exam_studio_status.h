// The one-line verdict over every preview: is a page too full, does the exam match its grade's
// official form, and how many pages it prints on.
#pragma once
#include <QString>

#include "exam_pdf/exam_quality_validator.h"

class EditableExamState;

namespace exam_generator {
enum class StudioStatusKind { crowded, valid, hasErrors };

struct StudioStatus {
  StudioStatusKind kind = StudioStatusKind::valid;
  QString text;
};

// Builds the exam's document to measure its pages (which refreshes the exam's automatic pages).
StudioStatus studioStatus(EditableExamState &exam, const ExamQualityReport &report);
}  // namespace exam_generator
