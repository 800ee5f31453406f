#include "curriculum/curriculum_map_service.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "studio/teacher_studio_home_state.h"
#include "studio/teacher_studio_preferences.h"
#include "studio_fixture.h"
#include "support/waits.h"

namespace {

int lastUnit(const QString &grade) { return unitEnds(grade).constLast().unit; }

TEST_F(StudioTest, ARememberedPositionIsClampedIntoTheGradesUnitsAndLessons) {
  const QString grade = QStringLiteral("prep2");
  const QList<UnitEnds> ends = unitEnds(grade);
  ASSERT_GE(ends.size(), 2);
  Preferences::setString(TeacherStudioPreferences::byGradeKey, QStringLiteral(R"({"prep2":{"unit":99,"lesson":0}})"));
  const StudioNextLesson next = TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral(" PREP2"));
  EXPECT_EQ(next, (StudioNextLesson{false, grade, ends.constLast().unit, 1}));
  Preferences::setString(TeacherStudioPreferences::byGradeKey, QStringLiteral(R"({"prep2":{"unit":1,"lesson":99.7}})"));
  EXPECT_EQ(TeacherStudioPreferences::loadNextLessonForGrade(grade).lessonNumber, ends.constFirst().lastLesson);
}

TEST_F(StudioTest, ADamagedByGradeMapIsKeptAsideAndTheSlotOrTheCalendarServes) {
  const QString damaged = QStringLiteral(R"({"prep2":{"unit":"3","lesson":1},"sec1":{"unit":1,"lesson":2}})");
  Preferences::setString(TeacherStudioPreferences::byGradeKey, damaged);
  TeacherStudioPreferences::saveNextLesson(QStringLiteral("sec1"), 2, 1, false);
  // The map goes aside whole; the grades whose positions are numbers keep them.
  EXPECT_EQ(TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("sec1")),
            (StudioNextLesson{false, QStringLiteral("sec1"), 1, 2}));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(TeacherStudioPreferences::byGradeKey)), damaged);
  const StudioSchedulePosition schedule = TeacherStudioPreferences::schedulePosition(QStringLiteral("prep2"));
  EXPECT_EQ(TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("prep2")),
            (StudioNextLesson{true, QStringLiteral("prep2"), schedule.unitNumber, schedule.lessonNumber}));

  // A slot number stored as text is kept aside too; a grade without a position of its own
  // follows the calendar.
  Preferences::remove(TeacherStudioPreferences::byGradeKey);
  Preferences::setString(TeacherStudioPreferences::nextUnitKey, QStringLiteral("two"));
  EXPECT_TRUE(TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("sec1")).fromSchedule);
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(TeacherStudioPreferences::nextUnitKey)),
            QStringLiteral("two"));
}

TEST_F(StudioTest, TheByGradeMapReadsEveryGradeSpellingAsOneOfTheNine) {
  Preferences::setString(
      TeacherStudioPreferences::byGradeKey,
      QStringLiteral(R"({"prep2":{"unit":1,"lesson":1},"PREP2 ":{"unit":2,"lesson":1},"kg":{"unit":1,"lesson":2}})"));
  EXPECT_EQ(TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("prep2")).unitNumber, 2)
      << "the later spelling wins";
  EXPECT_EQ(TeacherStudioPreferences::loadNextLessonForGrade(QStringLiteral("prep3")).lessonNumber, 2)
      << "an unknown grade is prep3";
  TeacherStudioPreferences::resetGradeToSchedule(QStringLiteral("prep2"));
  EXPECT_EQ(Preferences::getString(TeacherStudioPreferences::byGradeKey),
            QStringLiteral(R"({"prep3":{"unit":1,"lesson":2}})"));
}

// Steps of the school track, every grade: across each unit boundary forwards and back, and
// to a standstill at both ends of the term.
TEST_F(StudioTest, TheSchoolTrackStepsAcrossUnitsAndStopsAtTheEndsInEveryGrade) {
  for (const CurriculumGradeMap &map : CurriculumMapService::allGradeMaps()) {
    const QString grade = map.gradeId;
    const QList<UnitEnds> ends = unitEnds(grade);
    ASSERT_FALSE(ends.isEmpty()) << grade.toStdString();
    TeacherStudioHomeState state;
    for (qsizetype i = 0; i + 1 < ends.size(); ++i) {
      state.setPositionForTesting(grade, ends[i].unit, ends[i].lastLesson);
      ASSERT_TRUE(settles(state.advanceToNextLesson()));
      EXPECT_EQ(std::pair(state.unitNumber(), state.lessonNumber()),
                std::pair(ends[i + 1].unit, ends[i + 1].firstLesson))
          << grade.toStdString() << " forward from unit " << ends[i].unit;
      ASSERT_TRUE(settles(state.retreatToPreviousLesson()));
      EXPECT_EQ(std::pair(state.unitNumber(), state.lessonNumber()), std::pair(ends[i].unit, ends[i].lastLesson))
          << grade.toStdString() << " back into unit " << ends[i].unit;
    }
    const auto stored = TeacherStudioPreferences::loadNextLessonForGrade(grade);
    EXPECT_EQ(std::pair(stored.unitNumber, stored.lessonNumber), std::pair(state.unitNumber(), state.lessonNumber()))
        << grade.toStdString() << " each step is stored as the grade's manual position";

    state.setPositionForTesting(grade, ends.constLast().unit, ends.constLast().lastLesson);
    EXPECT_FALSE(state.hasNextLesson()) << grade.toStdString();
    ASSERT_TRUE(settles(state.advanceToNextLesson()));
    EXPECT_EQ(state.lessonNumber(), ends.constLast().lastLesson) << grade.toStdString();
    state.setPositionForTesting(grade, ends.constFirst().unit, ends.constFirst().firstLesson);
    EXPECT_FALSE(state.hasPreviousLesson()) << grade.toStdString();
  }
}

TEST_F(StudioTest, APositionOutsideTheMapHasNoStepsAndAMissingLessonBecomesTheUnitsFirst) {
  TeacherStudioHomeState state;
  const QString grade = QStringLiteral("prep1");
  state.setPositionForTesting(grade, lastUnit(grade) + 5, 1);
  EXPECT_FALSE(state.hasNextLesson());
  EXPECT_FALSE(state.hasPreviousLesson());
  const UnitEnds first = unitEnds(grade).constFirst();
  ASSERT_TRUE(settles(state.updateNextLesson(99, first.unit)));
  EXPECT_EQ(state.lessonNumber(), first.firstLesson);
  EXPECT_EQ(TeacherStudioPreferences::loadNextLessonForGrade(grade).lessonNumber, first.firstLesson);
}

// The private-groups track steps a group through the ledger's writer: the stored group moves,
// takes the normalised grade id, and the figures are read again from the ledger.
TEST_F(StudioTest, AGroupsStepIsWrittenIntoTheLedgerAcrossUnitsBothWays) {
  const QList<UnitEnds> ends = unitEnds(QStringLiteral("prep2"));
  ASSERT_GE(ends.size(), 2);
  TeacherGroup group = studioGroup(QStringLiteral("grp_1"), QStringLiteral(u"مجموعة السبت"), QStringLiteral(u"السبت"));
  group.gradeLabel = QStringLiteral(u"تانية إعدادي");
  group.gradeId = QStringLiteral(" Prep2");
  group.currentUnitNumber = ends[0].unit;
  group.currentLessonNumber = ends[0].lastLesson;
  seedLedger({group, studioGroup(QStringLiteral("grp_2"), QStringLiteral(u"أخرى"), {})});
  TeacherStudioHomeState state;
  ASSERT_TRUE(settles(state.loadInitialState()));
  ASSERT_TRUE(state.activeStudioGroup(kWednesday));

  ASSERT_TRUE(settles(state.advancePrivateGroupLesson(*state.activeStudioGroup(kWednesday))));
  TeacherGroup stored = storedGroups().constFirst();
  EXPECT_EQ(stored.gradeId, QStringLiteral("prep2"));
  EXPECT_EQ(std::pair(stored.currentUnitNumber, stored.currentLessonNumber),
            std::pair(ends[1].unit, ends[1].firstLesson));
  EXPECT_EQ(state.activeStudioGroup(kWednesday)->currentUnitNumber, ends[1].unit) << "the summary was read again";
  EXPECT_EQ(storedGroups().size(), 2) << "the other group stays";

  ASSERT_TRUE(settles(state.retreatPrivateGroupLesson(*state.activeStudioGroup(kWednesday))));
  stored = storedGroups().constFirst();
  EXPECT_EQ(std::pair(stored.currentUnitNumber, stored.currentLessonNumber),
            std::pair(ends[0].unit, ends[0].lastLesson));

  // A group another screen deleted meanwhile is not written back.
  seedLedger({storedGroups().at(1)});
  ASSERT_TRUE(settles(state.updatePrivateGroupLesson(group, QStringLiteral("prep2"), 1, 1)));
  EXPECT_EQ(storedGroups().size(), 1);
  EXPECT_EQ(state.activeStudioGroup(kWednesday)->id, QStringLiteral("grp_2"));
}

TEST_F(StudioTest, GroupsMeetingTodayComeFirstInLedgerOrderAndTheFirstIsActive) {
  seedLedger({studioGroup(QStringLiteral("a"), QStringLiteral("A"), QStringLiteral(u"السبت")),
              studioGroup(QStringLiteral("b"), QStringLiteral("B"), QStringLiteral(u"الاربعاء والسبت")),
              studioGroup(QStringLiteral("c"), QStringLiteral("C"), QStringLiteral(u"بلا موعد")),
              studioGroup(QStringLiteral("d"), QStringLiteral("D"), QStringLiteral(u"أربعاء"))});
  TeacherStudioHomeState state;
  ASSERT_TRUE(settles(state.loadInitialState()));
  QStringList order;
  for (const TeacherGroup &g : state.sortedStudioGroups(kWednesday)) order << g.id;
  EXPECT_EQ(order, (QStringList{"b", "d", "a", "c"}));
  EXPECT_EQ(state.activeStudioGroup(kWednesday)->id, QStringLiteral("b"));
  state.setActiveGroupId(QStringLiteral("gone"));
  EXPECT_EQ(state.activeStudioGroup(kWednesday)->id, QStringLiteral("b"))
      << "an unknown id leaves the first group active";

  // On the groups track the tools open on the active group's position.
  ASSERT_TRUE(settles(state.setTeachingTrack(TeacherTeachingTrack::privateGroups)));
  state.setActiveGroupId(QStringLiteral("a"));
  const StudioToolContext context = state.activeContext(kWednesday);
  EXPECT_EQ(context.groupId, std::optional<QString>(QStringLiteral("a")));
  EXPECT_EQ(Preferences::getString(TeacherStudioPreferences::trackKey), QStringLiteral("privateGroups"));
}

}  // namespace
