// The studio's tests on a fresh platform root with the clock on Wednesday 16 December 2026:
// the groups ledger and the device's assignments seeded as stored text, and curriculum
// positions read from the map itself so the tests follow its content.
#pragma once
#include <gtest/gtest.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "curriculum/curriculum_map_models.h"
#include "studio/studio_tool_catalogue.h"
#include "support/test_root.h"
#include "teacher_groups/teacher_group.h"

inline const QDate kWednesday(2026, 12, 16);

GroupStudent studioStudent(const QString &id, std::initializer_list<const char *> marks = {});
// A group meeting on the label's days.
TeacherGroup studioGroup(const QString &id, const QString &name, const QString &scheduleLabel,
                         QList<GroupStudent> students = {});

// The first and last lessons of a grade's units, from the map.
struct UnitEnds {
  int unit;
  int firstLesson;
  int lastLesson;
};
QList<UnitEnds> unitEnds(const QString &gradeId);

QStringList idsOf(const QList<StudioToolItem> &tools);
// The 24 tools without actions, with this many pending bookings.
QList<StudioToolItem> catalogue(int pendingBookings = 0);

class StudioTest : public PlatformTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  void seedLedger(const QList<TeacherGroup> &groups);
  QList<TeacherGroup> storedGroups() const;
  void seedAssignments(const QString &cacheText);
};
