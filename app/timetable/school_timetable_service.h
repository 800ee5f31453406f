// The teacher's official school timetable, kept on this device only: one preference entry
// ("teacher_school_timetable_v1", the JSON text of a list of periods), with this one reader and
// writer, and the two questions others ask of it (which school day a date is, which periods
// are taught on it).
//
// Reading keeps what it can: an entry that cannot be read is skipped and its text kept aside
// under a side key, never dropped by the next save; a stored value that is no list at all is
// moved aside whole. The operations that touch storage complete at once; they are tasks so
// that callers await them like every other store.
#pragma once
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "timetable/school_timetable_slot.h"

// What a read of the stored timetable found.
struct SchoolTimetable {
  QList<SchoolTimetableSlot> periods;
  // Entries that could not be read this time: skipped, their text kept aside.
  int keptAside = 0;
  // The stored text was no timetable at all (not JSON, not a list): kept aside whole.
  bool wholeKeptAside = false;

  // The Arabic sentence a screen shows about what was kept aside; empty when nothing was.
  QString keptAsideNotice() const;
};

class SchoolTimetableService {
 public:
  static const QString storageKey;    // "teacher_school_timetable_v1"
  static const QString keptAsideKey;  // the texts of unreadable entries, never read back

  // The stored periods in stored order; never fails (nothing readable gives an empty list).
  static QCoro::Task<QList<SchoolTimetableSlot>> loadSlots();
  // The same with what was kept aside, for a screen that says so.
  static QCoro::Task<SchoolTimetable> loadTimetable();
  static SchoolTimetable readTimetable();

  // Writes the list whole, in its order. True when the preference file was written.
  static QCoro::Task<bool> saveSlots(QList<SchoolTimetableSlot> periods);
  // Puts the slot in its place (day and period), replacing what was there; a slot whose label
  // is blank clears the place instead. The whole timetable as saved, sorted by day then
  // period.
  static QCoro::Task<QList<SchoolTimetableSlot>> upsertSlot(SchoolTimetableSlot slot);
  // Clears one place; the rest keep their order. The timetable as saved.
  static QCoro::Task<QList<SchoolTimetableSlot>> removeSlot(int dayIndex, int period);

  // The school day of a date in local time: Sunday 0 .. Thursday 4; none on Friday and
  // Saturday, when there is no school.
  static std::optional<int> dayIndexForDate(const QDate &date);
  // The given periods of the date's school day, by period; empty on Friday and Saturday.
  static QList<SchoolTimetableSlot> slotsForDate(const QList<SchoolTimetableSlot> &periods, const QDate &date);

  // The official English timetable: one A4 landscape page of the five school days by seven
  // periods with the staff's signature lines. The names may hold Arabic (it is left out) or be
  // empty. Reads and writes nothing.
  static QCoro::Task<QByteArray> buildOfficialEnglishTimetablePdf(QList<SchoolTimetableSlot> periods,
                                                                  QString teacherName, QString schoolName);
};
