/*
 * Holds what the groups page shows: the list of groups, the active one, the day, the search, the
 * filter and the notices. A change is made in memory and announced by a signal first, then saved
 * through TeacherGroupsService, and adopt() takes over the ledger that the save returns.
 * Attendance and bonus changes pass through updateActiveGroup(), the undo through replaceGroup(),
 * and both end in persistChange(). Two counters, one for loads and one for writes, make sure that
 * a late answer does not replace newer data.
 */
#include "teacher_groups_screens/teacher_groups_page_state.h"

#include <QPointer>
#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/json.h"
#include "services/teacher_branding_preference_keys.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups_screens/group_attendance_view.h"
#include "services/device_state_scope.h"

QString TeacherGroupsPageState::defaultTeacherName() { return QStringLiteral(u"مستر اللغة الإنجليزية"); }

TeacherGroupsPageState::TeacherGroupsPageState(std::optional<QString> initialGroupId, QObject *parent)
    : QObject(parent),
      initialGroupId_(std::move(initialGroupId)),
      teacherName_(defaultTeacherName()),
      selectedDate_(attendance_mark::dateKey(Clock::now().date())),
      statusFilter_(attendance_filter::all) {
  // The outcome is not stored here: pushFailureNotice() reads it afresh when the page asks, so
  // passing the signal on is enough.
  TeacherGroupsService::lastPushOutcome().listen(this, [this] { emit noticesChanged(); });
}

void TeacherGroupsPageState::start() {
  if (started_) return;
  started_ = true;
  // The day is taken again because midnight may have passed since construction.
  selectedDate_ = attendance_mark::dateKey(Clock::now().date());
  emit selectedDateChanged();
  runDetached(init());
}

QCoro::Task<> TeacherGroupsPageState::init() {
  resolveTeacherName();
  co_await reloadGroupsOnly();
}

// The first name that is not blank wins: the preference, the profile's claimed name, its display
// name, then the default. Trimming makes a name of spaces count as blank.
void TeacherGroupsPageState::resolveTeacherName() {
  QString profileName;
  if (const auto &profile = TeacherAuthService::currentProfileNotifier().value()) {
    profileName = profile->claimedTeacherName.trimmed();
    if (profileName.isEmpty()) profileName = profile->displayName.trimmed();
  }
  const QString preferenceName = teacher_branding_preferences::sheetTeacherName.get().trimmed();
  QString name = !preferenceName.isEmpty() ? preferenceName : profileName;
  if (name.isEmpty()) name = defaultTeacherName();
  if (name == teacherName_) return;
  teacherName_ = name;
  emit teacherNameChanged();
}

QCoro::Task<> TeacherGroupsPageState::reloadGroupsOnly() {
  QPointer<TeacherGroupsPageState> self(this);
  // Of two overlapping loads the newer wins: if they get 1 and 2, the answer to 1 finds the
  // counter at 2 and is dropped.
  const int generation = ++loadGeneration_;
  const TeacherGroupsLedger ledger = co_await TeacherGroupsService::loadLedger();
  // self is tested first, because the counter is a member and must not be read once the object is
  // gone.
  if (!self || generation != loadGeneration_) co_return;
  const QString previousId = activeGroup() ? activeGroup()->id : QString();
  groups_ = ledger.groups;
  if (groups_.isEmpty()) {
    activeIndex_ = 0;
  } else {
    // The requested group is applied at the first load that finds groups. While the list is empty
    // the request stays open; afterwards a reload leaves the teacher's own choice alone.
    if (!initialGroupApplied_ && initialGroupId_ && !initialGroupId_->isEmpty()) {
      const auto found = std::find_if(groups_.cbegin(), groups_.cend(),
                                      [this](const TeacherGroup &group) { return group.id == *initialGroupId_; });
      if (found != groups_.cend()) activeIndex_ = static_cast<int>(found - groups_.cbegin());
    }
    initialGroupApplied_ = true;
    clampActiveIndex();
  }
  if (ledger.keptAsideNotice() != keptAsideNotice_) {
    keptAsideNotice_ = ledger.keptAsideNotice();
    emit noticesChanged();
  }
  // Cleared before the signals, since the page draws no cockpit while loading is set.
  loading_ = false;
  emit loadingChanged();
  emit groupsChanged();
  // Compared by id, because the same index can hold another group after a reload.
  if ((activeGroup() ? activeGroup()->id : QString()) != previousId) emit activeGroupChanged();
}

int TeacherGroupsPageState::activeIndex() const {
  if (groups_.isEmpty()) return 0;
  // Clamped on reading too, so the index is valid for any list that is not empty.
  return std::clamp(activeIndex_, 0, static_cast<int>(groups_.size()) - 1);
}

// Returns a copy, so callers can keep using it after the list has changed.
std::optional<TeacherGroup> TeacherGroupsPageState::activeGroup() const {
  if (groups_.isEmpty()) return std::nullopt;
  return groups_[activeIndex()];
}

bool TeacherGroupsPageState::selectedDateIsToday() const {
  return selectedDate_ == attendance_mark::dateKey(Clock::now().date());
}

QString TeacherGroupsPageState::pushFailureNotice() const {
  return TeacherGroupsService::lastPushOutcome().value().notice();
}

void TeacherGroupsPageState::selectGroup(int index) {
  if (index < 0 || index >= groups_.size()) return;
  const bool moved = index != activeIndex();
  activeIndex_ = index;
  // A filter from the previous group would hide students of the new one. The index is already set,
  // so whoever handles filterChanged reads the new group; the search text stays.
  if (statusFilter_ != attendance_filter::all) {
    statusFilter_ = attendance_filter::all;
    emit filterChanged();
  }
  if (moved) emit activeGroupChanged();
}

void TeacherGroupsPageState::setSelectedDate(const QDate &date) {
  if (!date.isValid()) return;
  const QString key = attendance_mark::dateKey(date);
  if (key == selectedDate_) return;
  selectedDate_ = key;
  emit selectedDateChanged();
}

void TeacherGroupsPageState::setSearchQuery(const QString &query) {
  if (query == searchQuery_) return;
  searchQuery_ = query;
  emit searchChanged();
}

void TeacherGroupsPageState::setStatusFilter(const QString &filter) {
  if (filter == statusFilter_) return;
  statusFilter_ = filter;
  emit filterChanged();
}

void TeacherGroupsPageState::updateActiveGroup(TeacherGroup group) {
  if (groups_.isEmpty()) return;
  const int index = activeIndex();
  // The earlier version is kept because the save gets both: what the group was and what it became.
  const TeacherGroup before = groups_[index];
  groups_[index] = group;
  emit groupsChanged();
  persistChange(before, std::move(group));
}

void TeacherGroupsPageState::addGroup(TeacherGroup group) {
  groups_.append(group);
  activeIndex_ = static_cast<int>(groups_.size()) - 1;
  emit groupsChanged();
  emit activeGroupChanged();
  // No earlier version is passed, since the group is new.
  persistChange(std::nullopt, std::move(group));
}

QCoro::Task<> TeacherGroupsPageState::deleteGroup(QString groupId) {
  QPointer<TeacherGroupsPageState> self(this);
  const QString previousId = activeGroup() ? activeGroup()->id : QString();
  const int oldIndex = activeIndex();
  groups_.erase(
      std::remove_if(groups_.begin(), groups_.end(), [&](const TeacherGroup &group) { return group.id == groupId; }),
      groups_.end());
  // The index stays, so the next group moves into the gap: deleting index 2 of five shows the
  // former index 3. After deleting the last of three, index 2 is cut to 1.
  activeIndex_ = groups_.isEmpty() ? 0 : std::clamp(oldIndex, 0, static_cast<int>(groups_.size()) - 1);
  emit groupsChanged();
  if ((activeGroup() ? activeGroup()->id : QString()) != previousId) emit activeGroupChanged();
  // Shares the counter with persistChange(), so the late answer of an earlier save, which may
  // still contain the deleted group, is not adopted.
  const int generation = ++writeGeneration_;
  const TeacherGroupsSaveResult result = co_await TeacherGroupsService::removeGroup(groupId);
  if (self && result.written && generation == self->writeGeneration_) self->adopt(result.groups);
}

void TeacherGroupsPageState::toggleStudentAttendance(int position, AttendanceMark mark) {
  const auto group = activeGroup();
  if (!group || position < 0 || position >= group->students.size()) return;
  QList<GroupStudent> students = group->students;
  AttendanceByDate marks = students[position].attendanceByDate;
  const QString stored = attendance_mark::storedForm(mark);
  // Pressing the mark the day already has removes it and leaves the day without an entry; a
  // different mark replaces the old one.
  if (marks.contains(selectedDate_) && marks.value(selectedDate_) == stored) {
    marks.remove(selectedDate_);
  } else {
    marks.insert(selectedDate_, stored);
  }
  GroupStudentChanges changes;
  changes.attendanceByDate = marks;
  students[position] = students[position].copyWith(changes);
  TeacherGroupChanges groupChanges;
  groupChanges.students = students;
  updateActiveGroup(group->copyWith(groupChanges));
}

void TeacherGroupsPageState::incrementBonusPoints(int position) {
  const auto group = activeGroup();
  if (!group || position < 0 || position >= group->students.size()) return;
  QList<GroupStudent> students = group->students;
  students[position] = students[position].withOneMoreBonusPoint();
  TeacherGroupChanges groupChanges;
  groupChanges.students = students;
  updateActiveGroup(group->copyWith(groupChanges));
}

std::optional<MarkAllPresentUndo> TeacherGroupsPageState::markAllPresentForDate() {
  const auto group = activeGroup();
  if (!group || group->students.isEmpty()) return std::nullopt;
  // Taken before the marks are overwritten, because the loop also replaces absent and late marks
  // for the day.
  MarkAllPresentUndo undo{group->id, group->students, static_cast<int>(group->students.size()), selectedDate_};
  QList<GroupStudent> students = group->students;
  const QString present = attendance_mark::storedForm(AttendanceMark::present);
  for (GroupStudent &student : students) {
    AttendanceByDate marks = student.attendanceByDate;
    marks.insert(selectedDate_, present);
    GroupStudentChanges changes;
    changes.attendanceByDate = marks;
    student = student.copyWith(changes);
  }
  TeacherGroupChanges groupChanges;
  groupChanges.students = students;
  updateActiveGroup(group->copyWith(groupChanges));
  return undo;
}

void TeacherGroupsPageState::undoMarkAllPresent(const MarkAllPresentUndo &undo) {
  // Looked up by id, since the teacher may have moved to another group. If the group is gone,
  // nothing happens.
  const auto found = std::find_if(groups_.cbegin(), groups_.cend(),
                                  [&](const TeacherGroup &group) { return group.id == undo.groupId; });
  if (found == groups_.cend()) return;
  TeacherGroupChanges changes;
  changes.students = undo.studentsBefore;
  replaceGroup(*found, found->copyWith(changes));
}

// Both by value: before is often a reference into the list this replaces.
void TeacherGroupsPageState::replaceGroup(TeacherGroup before, TeacherGroup after) {
  for (TeacherGroup &group : groups_) {
    if (group.id == after.id) group = after;
  }
  emit groupsChanged();
  persistChange(std::move(before), std::move(after));
}

void TeacherGroupsPageState::persistChange(std::optional<TeacherGroup> before, TeacherGroup after) {
  // Counted when the change is made, not when it is written. Two quick taps may get 5 and 6; the
  // ledger returned for 5 lacks the second tap and is not adopted.
  const int generation = ++writeGeneration_;
  QPointer<TeacherGroupsPageState> self(this);
  // The lambda captures nothing and gets its data as parameters, which live in the coroutine's
  // frame. Captures would belong to the lambda object, which is gone after this statement while
  // the coroutine is still waiting.
  runDetached([](QPointer<TeacherGroupsPageState> self, int generation, std::optional<TeacherGroup> before,
                 TeacherGroup after) -> QCoro::Task<> {
    // The screen shows the change first: writing a ledger of thousands of students waits for the
    // next turn of the event loop, after the page has drawn it.
    co_await Clock::sleep(0);
    const TeacherGroupsSaveResult result =
        co_await TeacherGroupsService::saveGroupChange(std::move(before), std::move(after));
    // Closing the page does not stop the save; just the adoption is skipped. A failed write leaves
    // the list as the teacher sees it.
    if (self && result.written && generation == self->writeGeneration_) self->adopt(result.groups);
  }(self, generation, std::move(before), std::move(after)));
}

// The ledger as the store holds it after the page's newest write: it carries what other writers
// saved meanwhile. The active group stays the one the teacher had, by its id.
void TeacherGroupsPageState::adopt(const QList<TeacherGroup> &stored) {
  // The usual save returns what is already shown, and leaving here spares a redraw.
  if (stored == groups_) return;
  const QString activeId = activeGroup() ? activeGroup()->id : QString();
  groups_ = stored;
  const auto found =
      std::find_if(groups_.cbegin(), groups_.cend(), [&](const TeacherGroup &group) { return group.id == activeId; });
  // If the active group no longer exists, the old index is kept and cut to the new length below.
  if (found != groups_.cend()) activeIndex_ = static_cast<int>(found - groups_.cbegin());
  clampActiveIndex();
  emit groupsChanged();
  if ((activeGroup() ? activeGroup()->id : QString()) != activeId) emit activeGroupChanged();
}

void TeacherGroupsPageState::clampActiveIndex() {
  activeIndex_ = groups_.isEmpty() ? 0 : std::clamp(activeIndex_, 0, static_cast<int>(groups_.size()) - 1);
}

#include "moc_teacher_groups_page_state.cpp"
