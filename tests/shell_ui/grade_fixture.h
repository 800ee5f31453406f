// Looks up one of the app's grade options by id.
#pragma once
#include <stdexcept>

#include "services/grade_preference_service.h"

inline const GradeOption &grade(const char *id) {
  for (const GradeOption &option : GradePreferenceService::allGrades()) {
    if (option.gradeId == QLatin1String(id)) return option;
  }
  throw std::runtime_error("no such grade");
}
