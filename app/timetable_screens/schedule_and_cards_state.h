// What the schedule-and-cards page holds while it is open: the groups and the school timetable
// as loaded once, the modes and days chosen, the group the cards are issued for and the names
// the documents print. Changes go through the timetable store and the groups ledger's writer;
// nothing of the page itself is stored.
#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <optional>

#include "teacher_groups/teacher_group.h"
#include "timetable/school_timetable_slot.h"

struct ScheduleAndCardsInputs {
  int initialTab = 0;           // 0 the weekly schedule, 1 the QR cards
  int initialScheduleMode = 0;  // 0 the groups' schedule, 1 the school timetable
  std::optional<QString> groupId;
};

class ScheduleAndCardsState : public QObject {
  Q_OBJECT
 public:
  enum Mode { groupsMode = 0, schoolMode = 1 };

  explicit ScheduleAndCardsState(const ScheduleAndCardsInputs &inputs, QObject *parent = nullptr);

  // Reads the names, the groups and the timetable; once per opening.
  QCoro::Task<> load();
  bool loading() const { return loading_; }

  const QList<TeacherGroup> &groups() const { return groups_; }
  const QList<SchoolTimetableSlot> &timetable() const { return timetable_; }
  // The sentences about stored entries that could not be read (kept aside), one per store.
  const QStringList &notices() const { return notices_; }

  int scheduleMode() const { return mode_; }
  void setScheduleMode(int mode);
  const QString &selectedWeekday() const { return weekday_; }
  void setSelectedWeekday(const QString &day);
  int selectedSchoolDay() const { return schoolDay_; }
  void setSelectedSchoolDay(int day);

  const std::optional<TeacherGroup> &selectedGroup() const { return selected_; }
  void selectGroup(const QString &groupId);

  const QString &teacherName() const { return teacherName_; }
  const QString &teacherEnglishName() const { return teacherEnglishName_; }
  const QString &schoolEnglishName() const { return schoolEnglishName_; }

  // The slot of a place; the last of several counts. None for a free period.
  std::optional<SchoolTimetableSlot> slotAt(int dayIndex, int period) const;
  // A blank label saves nothing.
  QCoro::Task<> savePeriod(int dayIndex, int period, QString classLabel, QString gradeId);
  QCoro::Task<> removePeriod(int dayIndex, int period);
  // The group's meeting times, trimmed (may be empty), through the ledger's writer.
  QCoro::Task<> saveGroupSchedule(QString groupId, QString scheduleLabel);

 signals:
  void changed();

 private:
  void adoptGroups(QList<TeacherGroup> groups);

  bool loading_ = true;
  std::optional<QString> wantedGroupId_;
  QList<TeacherGroup> groups_;
  QList<SchoolTimetableSlot> timetable_;
  QStringList notices_;
  int mode_ = groupsMode;
  QString weekday_;
  int schoolDay_ = 0;
  std::optional<TeacherGroup> selected_;
  QString teacherName_;
  QString teacherEnglishName_;
  QString schoolEnglishName_;
};
