#include "studio/teacher_studio_home_state.h"

#include <QPointer>

#include "booking/teacher_booking_service.h"
#include "curriculum/curriculum_grade_id.h"
#include "curriculum/curriculum_map_service.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "studio/studio_log.h"
#include "platform/core/preferences.h"
#include "services/teacher_branding_preference_keys.h"
#include "services/grade_preference_service.h"
#include "studio/studio_lesson_texts.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups/teacher_groups_service.h"
#include "services/device_state_scope.h"

namespace {
constexpr int kPendingBookingsRead = 30;
}

TeacherStudioHomeState::TeacherStudioHomeState(QObject *parent) : QObject(parent) {}

QCoro::Task<> TeacherStudioHomeState::loadInitialState() {
  QPointer<TeacherStudioHomeState> self(this);
  const StudioNextLesson next = TeacherStudioPreferences::loadNextLesson();
  const TeacherTeachingTrack track = TeacherStudioPreferences::loadTeachingTrack();
  StudioUsageCounts counts = TeacherStudioPreferences::loadUsageCounts();
  TeacherDashboardSummary summary = co_await TeacherDashboardSummary::load();
  if (!self) co_return;
  std::optional<QString> name;
  if (const std::optional<QString> stored = teacher_branding_preferences::sheetTeacherName.read())
    if (!stored->trimmed().isEmpty()) name = stored->trimmed();
  const int lesson = studio_texts::lessonOfUnit(next.gradeId, next.unitNumber, next.lessonNumber);

  gradeId_ = next.gradeId;
  unitNumber_ = next.unitNumber;
  lessonNumber_ = lesson;
  fromSchedule_ = next.fromSchedule;
  track_ = track;
  usageCounts_ = std::move(counts);
  summary_ = std::move(summary);
  storedTeacherName_ = name;
  const QList<TeacherGroup> sorted = sortedStudioGroups(Clock::now().date());
  activeGroupId_ = sorted.isEmpty() ? std::nullopt : std::optional<QString>(sorted.constFirst().id);
  loaded_ = true;
  emit changed();
  co_await GradePreferenceService::setPreferredGradeById(gradeId_);
  if (!self) co_return;
  runDetached(refreshPendingBookingsCount());
}

QCoro::Task<> TeacherStudioHomeState::refreshSummary() {
  QPointer<TeacherStudioHomeState> self(this);
  TeacherDashboardSummary summary = co_await TeacherDashboardSummary::load();
  if (!self) co_return;
  StudioUsageCounts counts = TeacherStudioPreferences::loadUsageCounts();
  runDetached(refreshPendingBookingsCount());
  summary_ = std::move(summary);
  usageCounts_ = std::move(counts);
  emit changed();
}

QCoro::Task<> TeacherStudioHomeState::refreshPendingBookingsCount() {
  QPointer<TeacherStudioHomeState> self(this);
  const std::optional<TeacherProfile> profile = TeacherAuthService::currentProfileNotifier().value();
  if (!profile || profile->uid.isEmpty()) co_return;
  int count = 0;
  try {
    count = co_await TeacherBookingService::countPendingRequests(profile->uid, kPendingBookingsRead);
  } catch (...) {
    // No connection or no right to read: the badge keeps what it showed.
    qCWarning(lcStudio).noquote() << "TeacherStudioHomeState.refreshPendingBookingsCount error:"
                                  << logging::describe(std::current_exception());
    co_return;
  }
  if (!self) co_return;
  pendingBookingsCount_ = count;
  emit changed();
}

void TeacherStudioHomeState::launchTool(const QString &toolId, const std::function<void()> &onOpen) {
  usageCounts_ = TeacherStudioPreferences::recordToolUsage(toolId);
  emit changed();
  if (onOpen) onOpen();
}

QCoro::Task<> TeacherStudioHomeState::setTeachingTrack(TeacherTeachingTrack track) {
  if (track == track_) co_return;
  track_ = track;
  emit changed();
  TeacherStudioPreferences::saveTeachingTrack(track);
}

void TeacherStudioHomeState::setPosition(const QString &gradeId, int unitNumber, int lessonNumber, bool fromSchedule) {
  gradeId_ = gradeId;
  unitNumber_ = unitNumber;
  lessonNumber_ = lessonNumber;
  fromSchedule_ = fromSchedule;
  emit changed();
}

QCoro::Task<> TeacherStudioHomeState::selectGradeBySchedule(QString gradeId) {
  QPointer<TeacherStudioHomeState> self(this);
  const StudioNextLesson next = TeacherStudioPreferences::loadNextLessonForGrade(gradeId);
  setPosition(next.gradeId, next.unitNumber, next.lessonNumber, next.fromSchedule);
  TeacherStudioPreferences::saveNextLesson(next.gradeId, next.unitNumber, next.lessonNumber, !next.fromSchedule);
  co_await GradePreferenceService::setPreferredGradeById(next.gradeId);
  Q_UNUSED(self);
}

QCoro::Task<> TeacherStudioHomeState::syncCurrentGradeToSchedule() {
  const StudioSchedulePosition schedule = TeacherStudioPreferences::resetGradeToSchedule(gradeId_);
  setPosition(gradeId_, schedule.unitNumber, schedule.lessonNumber, true);
  emit message(QStringLiteral(u"تم ضبط الحصة حسب توزيعة الأسبوع %1: الوحدة %2 • الدرس %3")
                   .arg(schedule.weekNumber)
                   .arg(schedule.unitNumber)
                   .arg(schedule.lessonNumber));
  co_return;
}

QCoro::Task<> TeacherStudioHomeState::updateNextLesson(int lessonNumber, int unitNumber,
                                                       std::optional<QString> gradeId) {
  const QString grade = curriculumGradeId(gradeId.value_or(gradeId_));
  const int lesson = studio_texts::lessonOfUnit(grade, unitNumber, lessonNumber);
  setPosition(grade, unitNumber, lesson, false);
  TeacherStudioPreferences::saveNextLesson(grade, unitNumber, lesson, true);
  co_await GradePreferenceService::setPreferredGradeById(grade);
}

QCoro::Task<> TeacherStudioHomeState::advanceToNextLesson() {
  QPointer<TeacherStudioHomeState> self(this);
  const std::optional<CurriculumLessonRef> next =
      CurriculumMapService::nextSequentialLesson(gradeId_, unitNumber_, lessonNumber_);
  if (!next) {
    emit message(QStringLiteral(u"أحسنت! وصلت إلى نهاية آخر وحدة في خريطة هذا الصف."));
    co_return;
  }
  co_await updateNextLesson(next->lessonNumber, next->unitNumber);
  if (!self) co_return;
  emit message(QStringLiteral(u"تم الانتقال إلى الحصة التالية: الوحدة %1 • الدرس %2")
                   .arg(next->unitNumber)
                   .arg(next->lessonNumber));
}

QCoro::Task<> TeacherStudioHomeState::retreatToPreviousLesson() {
  const std::optional<CurriculumLessonRef> previous =
      CurriculumMapService::previousSequentialLesson(gradeId_, unitNumber_, lessonNumber_);
  if (previous) co_await updateNextLesson(previous->lessonNumber, previous->unitNumber);
}

bool TeacherStudioHomeState::hasNextLesson() const {
  return CurriculumMapService::nextSequentialLesson(gradeId_, unitNumber_, lessonNumber_).has_value();
}

bool TeacherStudioHomeState::hasPreviousLesson() const {
  return CurriculumMapService::previousSequentialLesson(gradeId_, unitNumber_, lessonNumber_).has_value();
}

bool TeacherStudioHomeState::showsScheduleWeek() const {
  if (fromSchedule_) return true;
  const StudioSchedulePosition schedule = TeacherStudioPreferences::schedulePosition(gradeId_);
  return schedule.unitNumber == unitNumber_ && schedule.lessonNumber == lessonNumber_;
}

QList<TeacherGroup> TeacherStudioHomeState::sortedStudioGroups(const QDate &date) const {
  if (!summary_) return {};
  QList<TeacherGroup> today;
  QList<TeacherGroup> others;
  for (const TeacherGroup &group : summary_->groups) (group.matchesWeekday(date) ? today : others) << group;
  return today + others;
}

std::optional<TeacherGroup> TeacherStudioHomeState::activeStudioGroup(const QDate &date) const {
  const QList<TeacherGroup> sorted = sortedStudioGroups(date);
  if (sorted.isEmpty()) return std::nullopt;
  if (activeGroupId_)
    for (const TeacherGroup &group : sorted)
      if (group.id == *activeGroupId_) return group;
  return sorted.constFirst();
}

void TeacherStudioHomeState::setActiveGroupId(const QString &groupId) {
  activeGroupId_ = groupId;
  emit changed();
}

QString TeacherStudioHomeState::groupGradeId(const TeacherGroup &group) {
  return curriculumGradeId(group.effectiveGradeId());
}

QCoro::Task<> TeacherStudioHomeState::advancePrivateGroupLesson(TeacherGroup group) {
  QPointer<TeacherStudioHomeState> self(this);
  const QString grade = groupGradeId(group);
  const std::optional<CurriculumLessonRef> next =
      CurriculumMapService::nextSequentialLesson(grade, group.currentUnitNumber, group.currentLessonNumber);
  if (!next) co_return;
  co_await updatePrivateGroupLesson(group, grade, next->lessonNumber, next->unitNumber);
  if (!self) co_return;
  emit message(QStringLiteral(u"تم تحديث تقدم «%1» إلى: الوحدة %2 • الدرس %3")
                   .arg(group.name)
                   .arg(next->unitNumber)
                   .arg(next->lessonNumber));
}

QCoro::Task<> TeacherStudioHomeState::retreatPrivateGroupLesson(TeacherGroup group) {
  const QString grade = groupGradeId(group);
  const std::optional<CurriculumLessonRef> previous =
      CurriculumMapService::previousSequentialLesson(grade, group.currentUnitNumber, group.currentLessonNumber);
  if (previous) co_await updatePrivateGroupLesson(group, grade, previous->lessonNumber, previous->unitNumber);
}

QCoro::Task<> TeacherStudioHomeState::updatePrivateGroupLesson(TeacherGroup group, QString gradeId, int lessonNumber,
                                                               int unitNumber) {
  QPointer<TeacherStudioHomeState> self(this);
  const QString grade = curriculumGradeId(gradeId);
  const int lesson = studio_texts::lessonOfUnit(grade, unitNumber, lessonNumber);
  co_await TeacherGroupsService::updateGroupLessonProgress(group.id, grade, unitNumber, lesson);
  if (!self) co_return;
  co_await refreshSummary();
}

StudioToolContext TeacherStudioHomeState::activeContext(const QDate &date) const {
  if (track_ == TeacherTeachingTrack::privateGroups)
    if (const std::optional<TeacherGroup> group = activeStudioGroup(date))
      return {groupGradeId(*group), group->currentUnitNumber, group->currentLessonNumber, group->id};
  return {gradeId_, unitNumber_, lessonNumber_, std::nullopt};
}

QList<StudioToolItem> TeacherStudioHomeState::topTools(const QList<StudioToolItem> &tools) const {
  return TeacherStudioPreferences::topTools(tools, usageCounts_, TeacherStudioPreferences::excludedTools(track_),
                                            TeacherStudioPreferences::preferredTools(track_));
}

void TeacherStudioHomeState::setSummaryForTesting(TeacherDashboardSummary summary) {
  summary_ = std::move(summary);
  loaded_ = true;
  emit changed();
}

void TeacherStudioHomeState::setPositionForTesting(const QString &gradeId, int unitNumber, int lessonNumber) {
  setPosition(curriculumGradeId(gradeId), unitNumber, lessonNumber, false);
}

#include "moc_teacher_studio_home_state.cpp"
