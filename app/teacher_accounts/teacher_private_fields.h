// What only the teacher sees of the own account (the e-mail and the phone) is kept out of the
// public profile document, in "teachers/{uid}/private/contact", which only the owner reads or
// writes. The profile record keeps both, so its stored form and the device cache stay as they
// were; the split happens where documents are written and read.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "platform/cloud/document_reference.h"
#include "platform/core/json.h"

const QStringList &teacherPrivateFields();
DocumentReference teacherPrivateDocument(const QString &uid);

// The map without (or with only) the private fields.
Json publicTeacherFields(Json map);
Json privateTeacherFields(const Json &map);

// The owner's public document data with the private fields read back in. Private fields
// still found in the public document (written before the split) are moved to the private one.
QCoro::Task<Json> withPrivateTeacherFields(QString uid, Json publicData);
// Writes a change: private fields to the private document, the rest merged into the profile.
QCoro::Task<> mergeTeacherFields(QString uid, Json map);
