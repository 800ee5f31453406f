// Reads the official assessment book from the content files, one per grade.
#pragma once
#include <QHash>
#include <QList>

#include "curriculum/assessment_book_models.h"
#include "platform/core/json.h"

namespace assessment_book_content {

// Grade id to its tasks in book order; a missing or malformed file leaves the grade without
// tasks (one error line).
QHash<QString, QList<AssessmentItem>> loadAll();

AssessmentItem parseItem(const Json &object);

}  // namespace assessment_book_content
