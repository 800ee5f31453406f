#include "teacher_groups_screens/attendance_colors.h"

#include "platform/ui/app_theme.h"
#include "teacher_groups_screens/group_attendance_view.h"

namespace attendance_colors {

QColor present() { return QColor(ThemeAccents::emerald); }
QColor absent() { return QColor(BrandColors::red); }
QColor late() { return QColor(ThemeAccents::amber); }

QColor forMark(AttendanceMark mark) {
  switch (mark) {
    case AttendanceMark::present:
      return present();
    case AttendanceMark::absent:
      return absent();
    case AttendanceMark::late:
      return late();
  }
  return present();
}

QColor forFilter(const QString &key) {
  if (key == attendance_filter::present) return present();
  if (key == attendance_filter::absent) return absent();
  if (key == attendance_filter::late) return late();
  if (key == attendance_filter::unmarked) return AppTheme::current().onSurfaceVariant;
  return QColor(BrandColors::navy);
}

}  // namespace attendance_colors
