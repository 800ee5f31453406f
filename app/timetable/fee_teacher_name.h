// The teacher's name on the office pages (fee reminders, the statement, parents' messages): the
// name the teacher prints on revision sheets ("rev_sheet_teacher_name"), else the signed-in
// profile's claimed name, else its display name, else the page's own default.
#pragma once
#include <QString>

namespace fee_teacher_name {
QString resolve(const QString &defaultName);
}
