// The teacher's printed name, shared by the worksheet tools: the name stored under
// teacher_branding_preferences::sheetTeacherName, else the signed-in teacher's directory name, else the account's
// display name.
#pragma once
#include <QString>

namespace teacher_print_name {

inline const QString kDefaultName = QStringLiteral(u"مستر اللغة الإنجليزية");

// The signed-in teacher's claimed name, else display name, trimmed; empty without a teacher.
QString profileName();
// The stored name trimmed, else the profile name, else the default name.
QString resolved();

}  // namespace teacher_print_name
