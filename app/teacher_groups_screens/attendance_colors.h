// The colours of the attendance marks and filters, the same on the chips, the buttons and the
// figures: green present, red absent, amber late, the brand for "all", a quiet grey for unmarked.
#pragma once
#include <QColor>
#include <QString>

#include "teacher_groups/attendance_mark.h"

namespace attendance_colors {
QColor present();
QColor absent();
QColor late();
QColor forMark(AttendanceMark mark);
// A filter key: "all", "present", "absent", "late" or "unmarked".
QColor forFilter(const QString &key);
}  // namespace attendance_colors
