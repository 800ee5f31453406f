// One student's mark for one class date, stored by its value name. A late student counts as
// present; any other stored text is a recorded class that is neither present nor absent.
#pragma once
#include <QDate>
#include <QString>
#include <optional>

enum class AttendanceMark { present, absent, late };

namespace attendance_mark {
// "present", "absent" or "late".
QString storedForm(AttendanceMark mark);
// None for any other text.
std::optional<AttendanceMark> fromStored(const QString &text);
// The key of a class date in a student's attendance: "2026-12-05".
QString dateKey(const QDate &date);
}  // namespace attendance_mark
