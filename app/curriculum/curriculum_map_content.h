// Reads the built-in curriculum map from the content files, one per grade.
#pragma once
#include <QList>

#include "curriculum/curriculum_map_models.h"
#include "platform/core/json.h"

namespace curriculum_map_content {

// The nine grades in map order. A missing or malformed file leaves that grade without units
// (one error line), so every grade still answers.
QList<CurriculumGradeMap> loadAll();

CurriculumGradeMap parseGrade(const Json &object);

}  // namespace curriculum_map_content
