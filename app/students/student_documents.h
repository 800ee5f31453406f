// The students' profile documents "students/<uid>".
#pragma once
#include <QString>

#include "platform/cloud/document_reference.h"
#include "platform/core/json.h"

namespace student_documents {
DocumentReference of(const QString &uid);
// The stored data as the profile of the signed-in account: its uid and the cloud flag set.
Json asAccountMap(Json data, const QString &uid);
}  // namespace student_documents
