// The summary of one group student that the teacher publishes for the academy portal and the
// parent hub: the student's figures, the newest history, the rank in the group and badges.
// Stored at "teachers/<uid>/student_portals/<id>", where the id is derived from the student's
// full code, and written with merge, so fields that other writers set (a booking's validity)
// survive.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/core/json.h"
#include "teacher_groups/teacher_group.h"

struct StudentPortalSummary {
  QString fullCode;    // the student's full code, also the document's studentCode field
  QString documentId;  // derived from the full code
  Json data;
};

namespace student_portal_summary {
inline constexpr int kAttendanceHistoryLimit = 30;
inline constexpr int kGradesLimit = 25;

// "teachers/<teacherUid>/student_portals".
QString collectionPath(const QString &teacherUid);
// "teachers/<teacherUid>/student_portals/<documentId>".
QString documentPath(const QString &teacherUid, const QString &documentId);

// Every student of every group, groups in ledger order and students in group order, each with
// `updatedAtIso` as its updatedAt.
QList<StudentPortalSummary> build(const QList<TeacherGroup> &groups, const QString &updatedAtIso);
// One student's document; `rank` counts from 1.
Json document(const TeacherGroup &group, const GroupStudent &student, int rank, const QString &updatedAtIso);
// The students' ranks in their group's order: by average, then bonus points, then attendance,
// all descending; ties keep the group's order.
QList<int> ranks(const TeacherGroup &group);
QStringList badges(const GroupStudent &student, int rank, int groupSize);
}  // namespace student_portal_summary
