#include "studio_fixture.h"

#include "assignments/interactive_assignment_service.h"
#include "curriculum/curriculum_map_service.h"
#include "platform/core/clock.h"
#include "platform/core/json.h"
#include "platform/core/preferences.h"
#include "services/grade_preference_service.h"
#include "support/waits.h"
#include "teacher_groups/teacher_groups_service.h"

GroupStudent studioStudent(const QString &id, std::initializer_list<const char *> marks) {
  GroupStudent student;
  student.id = id;
  student.name = id;
  QDate day(2026, 12, 1);
  for (const char *mark : marks) {
    student.attendanceByDate.insert(day.toString(Qt::ISODate), QString::fromLatin1(mark));
    day = day.addDays(1);
  }
  return student;
}

TeacherGroup studioGroup(const QString &id, const QString &name, const QString &scheduleLabel,
                         QList<GroupStudent> students) {
  TeacherGroup group;
  group.id = id;
  group.name = name;
  group.scheduleLabel = scheduleLabel;
  group.students = std::move(students);
  return group;
}

QStringList idsOf(const QList<StudioToolItem> &tools) {
  QStringList ids;
  for (const StudioToolItem &tool : tools) ids << tool.id;
  return ids;
}

QList<StudioToolItem> catalogue(int pendingBookings) {
  return studio_catalogue::buildAllTools({}, pendingBookings, {});
}

QList<UnitEnds> unitEnds(const QString &gradeId) {
  QList<UnitEnds> ends;
  for (const CurriculumUnitMap &unit : CurriculumMapService::unitsFor(gradeId))
    if (!unit.lessons.isEmpty())
      ends.append({unit.number, unit.lessons.constFirst().number, unit.lessons.constLast().number});
  return ends;
}

void StudioTest::SetUp() {
  TeacherGroupsService::resetForTesting();
  GradePreferenceService::resetForTesting();
  Clock::setFixedNowForTesting(QDateTime(kWednesday, QTime(10, 0)));
}

void StudioTest::TearDown() {
  // A save's push of the portal summaries starts on the next turn of the event loop: it ends in
  // the test that saved, not parked until a later test turns the loop (or never, at exit).
  runQueuedWork();
  TeacherGroupsService::resetForTesting();
  GradePreferenceService::resetForTesting();
  Clock::resetForTesting();
}

void StudioTest::seedLedger(const QList<TeacherGroup> &groups) {
  Json array = Json::array();
  for (const TeacherGroup &group : groups) array.push_back(group.toJson());
  Preferences::setString(TeacherGroupsService::ledgerKey, json::dumpText(array));
  TeacherGroupsService::resetForTesting();
}

QList<TeacherGroup> StudioTest::storedGroups() const { return TeacherGroupsService::readLedger().groups; }

void StudioTest::seedAssignments(const QString &cacheText) {
  Preferences::setString(InteractiveAssignmentService::cacheKey, cacheText);
}
