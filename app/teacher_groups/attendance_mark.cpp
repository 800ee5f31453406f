#include "teacher_groups/attendance_mark.h"

namespace attendance_mark {
QString storedForm(AttendanceMark mark) {
  switch (mark) {
    case AttendanceMark::present:
      return QStringLiteral("present");
    case AttendanceMark::absent:
      return QStringLiteral("absent");
    case AttendanceMark::late:
      return QStringLiteral("late");
  }
  return QStringLiteral("present");
}

std::optional<AttendanceMark> fromStored(const QString &text) {
  if (text == QLatin1String("present")) return AttendanceMark::present;
  if (text == QLatin1String("absent")) return AttendanceMark::absent;
  if (text == QLatin1String("late")) return AttendanceMark::late;
  return std::nullopt;
}

QString dateKey(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
}  // namespace attendance_mark
