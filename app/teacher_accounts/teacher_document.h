// Where a teacher's profile is stored: the document "teachers/<uid>" of the installed cloud.
#pragma once
#include <QString>

#include "platform/cloud/document_reference.h"

DocumentReference teacherDocument(const QString &uid);
