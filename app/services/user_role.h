// The two roles of the app's user, and their one stored form: "teacher" or "student" (the
// preference and the role cards keep these words).
#pragma once
#include <QString>

enum class UserRole { student, teacher };

namespace user_role {
// "teacher" reads as the teacher; every other text, an old "parent" and a blank one among
// them, reads as the student.
UserRole fromStored(const QString &text);
QString toStored(UserRole role);
// An earlier version's parent role, read as the student and to be stored as one.
bool isRetired(const QString &text);
}  // namespace user_role
