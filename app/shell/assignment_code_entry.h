// The code entries a student finds first (the sidebar's exam code, the online exams entry, the
// study centre's code sheet) take a coded assignment's code as well: found, its dictation or
// game opens with the signed-in student's name filled in. Installed once at start-up.
#pragma once
#include <QString>

class QWidget;

namespace assignment_code_entry {
void install();
// The name a signed-in student's results go under: the profile's, unless it is blank or the
// stand-in name of a profile nobody named; empty without a student.
QString signedInStudentName();
// The student's join page with the name filled in; a code given is joined once it has loaded.
QWidget *joinPage(const QString &assignmentCode = {});
}  // namespace assignment_code_entry
