// The two small forms of the schedule tab: one school period (its class and grade) and one
// group's meeting times.
#pragma once
#include <QCoroTask>
#include <QString>
#include <optional>

#include "timetable/school_timetable_slot.h"

class QWidget;

struct PeriodDialogResult {
  enum class Action { save, remove } action = Action::save;
  QString classLabel;  // trimmed
  QString gradeId;
};

namespace schedule_dialogs {
// "الأحد • الحصة 1st" and the form of that place; none when cancelled or dismissed.
QCoro::Task<std::optional<PeriodDialogResult>> editSchoolSlot(QWidget *context, int dayIndex, int period,
                                                              std::optional<SchoolTimetableSlot> slot);
// The new meeting times, trimmed (may be empty); none when cancelled or dismissed.
QCoro::Task<std::optional<QString>> editGroupSchedule(QWidget *context, QString groupName, QString scheduleLabel);

// "الأحد" .. "الخميس" for the school days 0..4.
QString schoolDayName(int dayIndex);
// "1st" .. "7th".
QString periodOrdinal(int period);
}  // namespace schedule_dialogs
