#include "exam_pdf/exam_quality_validator.h"

#include <algorithm>

int ExamQualityReport::errorCount() const {
  return static_cast<int>(std::count_if(issues.begin(), issues.end(),
                                        [](const auto &i) { return i.severity == ExamIssueSeverity::error; }));
}

int ExamQualityReport::warningCount() const { return static_cast<int>(issues.size()) - errorCount(); }

ExamQualityReport ExamQualityValidator::validate(const EditableExamState &) { return {}; }
