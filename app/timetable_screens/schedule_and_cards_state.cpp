#include "timetable_screens/schedule_and_cards_state.h"

#include <QPointer>
#include <algorithm>

#include "platform/core/clock.h"
#include "platform/core/preferences.h"
#include "services/teacher_branding_preference_keys.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/english_print_text.h"
#include "timetable/school_timetable_service.h"
#include "timetable/weekly_schedule_pdf_builder.h"
#include "worksheets/teacher_print_name.h"
#include "services/device_state_scope.h"

ScheduleAndCardsState::ScheduleAndCardsState(const ScheduleAndCardsInputs &inputs, QObject *parent)
    : QObject(parent),
      wantedGroupId_(inputs.groupId),
      mode_(std::clamp(inputs.initialScheduleMode, 0, 1)),
      weekday_(WeeklySchedulePdfBuilder::weekDays().first()),
      teacherName_(QStringLiteral(u"معلم اللغة الإنجليزية")),
      teacherEnglishName_(QStringLiteral("English Teacher")) {
  const QDate today = Clock::now().date();
  schoolDay_ = SchoolTimetableService::dayIndexForDate(today).value_or(0);
  const QString todayName = TeacherGroupsService::arabicWeekdayName(today);
  if (WeeklySchedulePdfBuilder::weekDays().contains(todayName)) weekday_ = todayName;
}

QCoro::Task<> ScheduleAndCardsState::load() {
  QPointer<ScheduleAndCardsState> self(this);
  const QString profileName = teacher_print_name::profileName();
  const QString sheetName = teacher_branding_preferences::sheetTeacherName.get().trimmed();
  const QString studioEnglish = teacher_branding_preferences::prepTeacherNameEnglish.get().trimmed();
  const QString examSchool = teacher_branding_preferences::schoolName.get().trimmed();
  QString teacher = teacherName_;
  if (!sheetName.isEmpty())
    teacher = sheetName;
  else if (!profileName.isEmpty())
    teacher = profileName;

  const TeacherGroupsLedger ledger = co_await TeacherGroupsService::loadLedger();
  QList<TeacherGroup> groups = ledger.groups;
  // A card prints the code that opens the student's portal: students still without their
  // secret get it now, through the ledger's writer, so the printed code stays valid.
  const bool missingSecret = std::any_of(groups.cbegin(), groups.cend(), [](const TeacherGroup &g) {
    return std::any_of(g.students.cbegin(), g.students.cend(),
                       [](const GroupStudent &s) { return s.portalSecret.isEmpty(); });
  });
  if (missingSecret) {
    const TeacherGroupsSaveResult saved =
        co_await TeacherGroupsService::modifyLedger([](QList<TeacherGroup> all) { return all; });
    if (saved.written) groups = saved.groups;
  }
  const SchoolTimetable timetable = co_await SchoolTimetableService::loadTimetable();
  if (!self) co_return;

  teacherName_ = teacher;
  teacherEnglishName_ = english_print_text::ensureEnglishOnly(studioEnglish.isEmpty() ? teacherName_ : studioEnglish,
                                                              QStringLiteral("English Teacher"));
  schoolEnglishName_ = english_print_text::ensureEnglishOnly(examSchool);
  notices_.clear();
  for (const QString &notice : {ledger.keptAsideNotice(), timetable.keptAsideNotice()})
    if (!notice.isEmpty()) notices_ << notice;
  groups_ = groups;
  timetable_ = timetable.periods;
  selected_.reset();
  for (const TeacherGroup &group : groups_)
    if (wantedGroupId_ && group.id == *wantedGroupId_) {
      selected_ = group;
      break;
    }
  if (!selected_ && !groups_.isEmpty()) selected_ = groups_.first();
  loading_ = false;
  emit changed();
}

void ScheduleAndCardsState::setScheduleMode(int mode) {
  mode = std::clamp(mode, 0, 1);
  if (mode == mode_) return;
  mode_ = mode;
  emit changed();
}

void ScheduleAndCardsState::setSelectedWeekday(const QString &day) {
  if (day == weekday_) return;
  weekday_ = day;
  emit changed();
}

void ScheduleAndCardsState::setSelectedSchoolDay(int day) {
  day = std::clamp(day, 0, 4);
  if (day == schoolDay_) return;
  schoolDay_ = day;
  emit changed();
}

void ScheduleAndCardsState::selectGroup(const QString &groupId) {
  for (const TeacherGroup &group : groups_)
    if (group.id == groupId) {
      selected_ = group;
      emit changed();
      return;
    }
}

std::optional<SchoolTimetableSlot> ScheduleAndCardsState::slotAt(int dayIndex, int period) const {
  for (auto it = timetable_.crbegin(); it != timetable_.crend(); ++it)
    if (it->dayIndex == dayIndex && it->period == period) return *it;
  return std::nullopt;
}

QCoro::Task<> ScheduleAndCardsState::savePeriod(int dayIndex, int period, QString classLabel, QString gradeId) {
  const QString label = classLabel.trimmed();
  if (label.isEmpty()) co_return;
  QPointer<ScheduleAndCardsState> self(this);
  SchoolTimetableSlot slot;
  slot.dayIndex = dayIndex;
  slot.period = period;
  slot.classLabel = label;
  slot.gradeId = gradeId;
  const QList<SchoolTimetableSlot> saved = co_await SchoolTimetableService::upsertSlot(slot);
  if (!self) co_return;
  timetable_ = saved;
  emit changed();
}

QCoro::Task<> ScheduleAndCardsState::removePeriod(int dayIndex, int period) {
  QPointer<ScheduleAndCardsState> self(this);
  const QList<SchoolTimetableSlot> saved = co_await SchoolTimetableService::removeSlot(dayIndex, period);
  if (!self) co_return;
  timetable_ = saved;
  emit changed();
}

QCoro::Task<> ScheduleAndCardsState::saveGroupSchedule(QString groupId, QString scheduleLabel) {
  QPointer<ScheduleAndCardsState> self(this);
  const auto found =
      std::find_if(groups_.cbegin(), groups_.cend(), [&](const TeacherGroup &g) { return g.id == groupId; });
  if (found == groups_.cend()) co_return;
  const TeacherGroup &before = *found;
  const TeacherGroup after = before.copyWith({.scheduleLabel = scheduleLabel.trimmed()});
  const TeacherGroupsSaveResult saved = co_await TeacherGroupsService::saveGroupChange(before, after);
  if (!self) co_return;
  adoptGroups(saved.groups);
}

void ScheduleAndCardsState::adoptGroups(QList<TeacherGroup> groups) {
  groups_ = std::move(groups);
  if (selected_) {
    const QString id = selected_->id;
    selected_.reset();
    for (const TeacherGroup &group : groups_)
      if (group.id == id) selected_ = group;
    if (!selected_ && !groups_.isEmpty()) selected_ = groups_.first();
  }
  emit changed();
}

#include "moc_schedule_and_cards_state.cpp"
