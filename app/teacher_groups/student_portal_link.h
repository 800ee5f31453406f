// The link a parent or a student opens to reach the teacher's academy for one student: the
// deployment's web host ("endpoints.webHost"), "/t/", the teacher's slug, "?sc=" and the
// student's full code, inserted unchanged.
#pragma once
#include <QString>
#include <optional>

#include "teacher_groups/group_student.h"

struct TeacherProfile;

namespace student_portal_link {
// The profile's appSlug trimmed, else its account id; empty without a profile.
QString teacherSlug(const std::optional<TeacherProfile> &profile);
// The slug of the teacher signed in on this device; empty when none.
QString currentTeacherSlug();
// The web host with a scheme and without a trailing "/"; empty when the deployment names none.
QString webBase();
// Which setting makes the links for students, said wherever one is made without it.
QString missingWebHostReason();
// Empty when the slug, the code or the web host is empty.
QString link(const QString &slug, const QString &code);
// The signed-in teacher's link for the student's full code.
QString linkFor(const GroupStudent &student);
}  // namespace student_portal_link
