// Writes and reads documents as the platform's operators do, past the app's rules (another
// teacher's profile, a badge granted outside the app, the usage counters), then puts the
// app's rules back.
#pragma once
#include <QList>
#include <QString>

#include "platform/cloud/snapshot.h"
#include "platform/core/json.h"

void seedDocument(const QString &path, const Json &data);
DocumentSnapshot readAsOperator(const QString &path);
// Every document of a collection (or subcollection), as the operators list them.
QList<DocumentSnapshot> listAsOperator(const QString &collectionPath);
// The account's teacher profile as its sign-up stores it (its uid and shown name), which the
// rules read the names a teacher's writings show against; one already stored stays.
void seedTeacherProfile(const QString &uid, const QString &name);
