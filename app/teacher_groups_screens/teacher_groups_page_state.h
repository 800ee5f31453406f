// The state of the teacher's groups page: the groups as last read from the store, which group is
// active, the attendance day, the student search and the mark filter, the teacher's name for
// reports, and what the page tells about the store (entries kept aside, a failed cloud push).
// Screens read it through its getters and redraw on the signal of each concern they show.
//
// Every change to the active group goes through updateActiveGroup; creating, changing and
// deleting groups are saved as changes to the stored ledger, so a change another writer saved
// meanwhile is kept, and the page adopts the ledger the store gives back.
#pragma once
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include <QCoroTask>

#include "teacher_groups/attendance_mark.h"
#include "teacher_groups/teacher_group.h"

// What "تراجع" after marking a whole group present puts back.
struct MarkAllPresentUndo {
  QString groupId;
  QList<GroupStudent> studentsBefore;
  int studentCount = 0;
  QString dateKey;
};

class TeacherGroupsPageState : public QObject {
  Q_OBJECT
 public:
  static QString defaultTeacherName();  // "مستر اللغة الإنجليزية"

  explicit TeacherGroupsPageState(std::optional<QString> initialGroupId, QObject *parent = nullptr);

  // Sets the day to today and starts the first load; the page calls it once it is built.
  void start();
  // Reads the groups again (pull-to-refresh, a companion page closed): keeps the active group
  // inside the list; the initial group id is looked up only at the first load that finds groups.
  QCoro::Task<> reloadGroupsOnly();

  bool isLoading() const { return loading_; }
  const QList<TeacherGroup> &groups() const { return groups_; }
  // Clamped into the list; 0 without groups.
  int activeIndex() const;
  std::optional<TeacherGroup> activeGroup() const;
  const QString &teacherName() const { return teacherName_; }
  // The attendance day as its key ("2026-12-05"), and whether that is today.
  const QString &selectedDate() const { return selectedDate_; }
  bool selectedDateIsToday() const;
  const QString &searchQuery() const { return searchQuery_; }
  const QString &statusFilter() const { return statusFilter_; }
  // Arabic sentences the page shows, empty when there is nothing to tell.
  const QString &keptAsideNotice() const { return keptAsideNotice_; }
  QString pushFailureNotice() const;

  // Makes the group at index active and resets the filter to "all"; the search stays.
  void selectGroup(int index);
  void setSelectedDate(const QDate &date);
  void setSearchQuery(const QString &query);
  void setStatusFilter(const QString &filter);

  // The single write path for the active group: replaces it, tells the screens and saves
  // without waiting.
  void updateActiveGroup(TeacherGroup group);
  // A new group goes last and becomes active; saved without waiting.
  void addGroup(TeacherGroup group);
  // Removes every group with this id and saves, waiting for the write.
  QCoro::Task<> deleteGroup(QString groupId);

  // The active group's student at position: the mark for the selected day is set, or cleared
  // when it already is that mark.
  void toggleStudentAttendance(int position, AttendanceMark mark);
  void incrementBonusPoints(int position);
  // Every student of the active group present for the selected day; nothing without students.
  std::optional<MarkAllPresentUndo> markAllPresentForDate();
  // Puts the marked group's students back, whichever group is active now; nothing when the
  // group is gone.
  void undoMarkAllPresent(const MarkAllPresentUndo &undo);

 signals:
  void loadingChanged();
  // The list of groups or the content of one of them changed.
  void groupsChanged();
  // Another group became active.
  void activeGroupChanged();
  void selectedDateChanged();
  void searchChanged();
  void filterChanged();
  void teacherNameChanged();
  void noticesChanged();

 private:
  QCoro::Task<> init();
  void resolveTeacherName();
  // Replaces the group with after's id (before is its value as the page had it) and saves.
  void replaceGroup(TeacherGroup before, TeacherGroup after);
  void persistChange(std::optional<TeacherGroup> before, TeacherGroup after);
  void adopt(const QList<TeacherGroup> &stored);
  void clampActiveIndex();

  std::optional<QString> initialGroupId_;
  QList<TeacherGroup> groups_;
  int activeIndex_ = 0;
  bool loading_ = true;
  bool initialGroupApplied_ = false;
  bool started_ = false;
  QString teacherName_;
  QString selectedDate_;
  QString searchQuery_;
  QString statusFilter_;
  QString keptAsideNotice_;
  // Counts the page's writes, so that only the newest write's answer replaces the groups on
  // screen (an older answer does not hold the changes made after it).
  int writeGeneration_ = 0;
  int loadGeneration_ = 0;
};
