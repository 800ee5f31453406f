// Student codes in the ledger: the short code ("ST-4821") names the student, the secret beside it
// makes the full code that opens the portal summary ("ST-4821-K7QFM-2XD9P").
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QString>

#include "teacher_groups/teacher_group.h"

namespace group_student_codes {
// A code the teacher typed (any case or spacing, short or full): the short code goes to
// studentCode, a secret that came with it to portalSecret; a new short code without a secret
// gets a new secret at the next save. An empty text clears the stored code (the derived one
// shows again).
GroupStudent withTypedCode(const GroupStudent &student, const QString &typed);
// Every student without a secret gets one from the system's cryptographic source.
QList<TeacherGroup> withPortalSecrets(QList<TeacherGroup> groups);
// The codes as a save stores them: every student's effective code in studentCode (a derived
// code is kept from then on) and a secret for every student.
QList<TeacherGroup> withStoredCodes(QList<TeacherGroup> groups);
// The short codes the ledger uses (effective codes of all students).
QSet<QString> codesInUse(const QList<TeacherGroup> &groups);
// A short code ("ST-" and four digits) from the system's cryptographic source that is not in
// taken; std::runtime_error when every one is.
QString freeShortCode(const QSet<QString> &taken);
// A new full code from the system's cryptographic source whose short code no student of the
// ledger has and no portal summary of the signed-in teacher carries. Throws the cloud's error
// when the teacher's summaries cannot be read, std::runtime_error when every code is taken.
QCoro::Task<QString> drawUniqueCode(QList<TeacherGroup> groups);
}  // namespace group_student_codes
