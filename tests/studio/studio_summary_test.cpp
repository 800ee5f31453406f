/*
 * Feeds a teacher's stored groups, marks and assignments through TeacherDashboardSummary and
 * checks both its figures and the text the hero card makes of them. Data goes from the seeded
 * ledger and assignment cache through loadSummary into the summary, then as an optional into the
 * studio_hero cell functions, where an empty optional stands for a load not finished yet. The
 * stores are seeded before each load. Cases that need no storage build the summary with
 * fromSources, and the booking texts depend on a plain count alone.
 */
#include "studio/teacher_dashboard_summary.h"
#include "studio_fixture.h"
#include "studio_screens/studio_hero_card.h"
#include "support/coro.h"

namespace {

// Runs the asynchronous load to its end, so a test gets a finished summary from a plain call.
// Whatever the load should see has to be seeded first.
TeacherDashboardSummary loadSummary() { return runTask(TeacherDashboardSummary::load()); }

TEST_F(StudioTest, TheDashboardSummaryAveragesEveryStudentsAttendance) {
  // The marks tell an average over students from one over marks: (50 + 100 + 75) / 3 is 75, while
  // pooling the six marks would give 4 of 6, about 67.
  seedLedger(
      {studioGroup(QStringLiteral("g1"), QStringLiteral(u"الأولى"), {},
                   {studioStudent(QStringLiteral("s1"), {"present", "absent"}), studioStudent(QStringLiteral("s2"))}),
       studioGroup(QStringLiteral("g2"), QStringLiteral(u"الثانية"), {},
                   {studioStudent(QStringLiteral("s3"), {"late", "late", "absent", "present"})})});
  // The first entry of the array is the one expected as the latest, and its two results become the
  // submissions in the card's caption.
  seedAssignments(
      QStringLiteral(R"([{"code":"AB2CD3","results":[{"studentName":"x"},{"studentName":"y"}]},{"code":"OLDER1"}])"));
  const TeacherDashboardSummary summary = loadSummary();
  EXPECT_EQ(summary.groupsCount, 2);
  EXPECT_EQ(summary.studentsCount, 3);
  // 50, 100 with no marks, 75 with "late" counted present.
  EXPECT_DOUBLE_EQ(summary.averageAttendancePercent, 75.0);
  EXPECT_EQ(summary.groupNames, (QList<QString>{QStringLiteral(u"الأولى"), QStringLiteral(u"الثانية")}));
  ASSERT_TRUE(summary.latestAssignment);
  EXPECT_EQ(summary.latestAssignment->code, QStringLiteral("AB2CD3"));

  const std::optional<TeacherDashboardSummary> shown = summary;
  EXPECT_EQ(studio_hero::studentsCell(shown).value, QStringLiteral("3"));
  // Two groups take the Arabic dual, which has no numeral. The same holds for the two submissions
  // below.
  EXPECT_EQ(studio_hero::studentsCell(shown).caption, QStringLiteral(u"مجموعتان"));
  EXPECT_EQ(studio_hero::attendanceCell(shown).value, QStringLiteral("75%"));
  EXPECT_EQ(studio_hero::assignmentCell(shown).value, QStringLiteral("AB2CD3"));
  EXPECT_EQ(studio_hero::assignmentCell(shown).caption, QStringLiteral(u"تسليمان"));
}

TEST_F(StudioTest, TheFiguresBeforeTheLoadAndWithoutAnythingStored) {
  struct Case {
    const char *why;
    std::optional<TeacherDashboardSummary> summary;
    QString students, studentsCaption, attendance, assignment, assignmentCaption;
  };
  TeacherDashboardSummary oneGroup = TeacherDashboardSummary::fromSources(
      {studioGroup(QStringLiteral("g"), QStringLiteral(u"مجموعة الخميس"), {},
                   {studioStudent(QStringLiteral("s"), {"present", "absent", "absent"})})},
      {}, {});
  // An empty optional and an empty summary must look different: dots while loading, then 0
  // students and a dash, since nobody's attendance can be averaged. The assignment cell offers
  // creation in both.
  const Case cases[] = {
      {"before the load", std::nullopt, "...", "...", "...", QStringLiteral(u"إنشاء"), QStringLiteral(u"اضغط للإنشاء")},
      {"nothing stored", TeacherDashboardSummary::fromSources({}, {}, {}), "0", QStringLiteral(u"0 مجموعة"),
       QStringLiteral(u"—"), QStringLiteral(u"إنشاء"), QStringLiteral(u"اضغط للإنشاء")},
      {"one group is named, a third rounds to 33", oneGroup, "1", QStringLiteral(u"مجموعة الخميس"), "33%",
       QStringLiteral(u"إنشاء"), QStringLiteral(u"اضغط للإنشاء")},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(studio_hero::studentsCell(c.summary).value, c.students) << c.why;
    EXPECT_EQ(studio_hero::studentsCell(c.summary).caption, c.studentsCaption) << c.why;
    EXPECT_EQ(studio_hero::attendanceCell(c.summary).value, c.attendance) << c.why;
    EXPECT_EQ(studio_hero::assignmentCell(c.summary).value, c.assignment) << c.why;
    EXPECT_EQ(studio_hero::assignmentCell(c.summary).caption, c.assignmentCaption) << c.why;
  }
}

TEST_F(StudioTest, AnUnreadableSourceCountsAsEmpty) {
  seedLedger({studioGroup(QStringLiteral("g"), QStringLiteral("G"), {}, {studioStudent(QStringLiteral("s"))})});
  // Three ways to be unreadable: an object where a list belongs, an entry whose unit number is
  // text, and JSON cut off in the middle. Each loses the assignment but leaves the ledger's one
  // student counted, so one bad source does not empty the other.
  for (const char *cache : {"{}", "[{\"code\":\"A\",\"unitNumber\":\"two\"}]", "[{\"code\":"}) {
    seedAssignments(QString::fromLatin1(cache));
    const TeacherDashboardSummary summary = loadSummary();
    EXPECT_FALSE(summary.latestAssignment) << cache;
    EXPECT_EQ(summary.studentsCount, 1) << cache;
  }
}

TEST(StudioBookings, TheBadgeAndTooltipFollowThePendingCount) {
  // With nothing pending the tooltip describes the page instead of saying zero.
  EXPECT_EQ(studio_hero::bookingsTooltip(0), QStringLiteral(u"طلبات الحجز ومحفظة الأرباح"));
  EXPECT_EQ(studio_hero::bookingsTooltip(30), QStringLiteral(u"لديك 30 طلب حجز جديد"));
  // Nine is the last count shown exactly; ten already becomes 9+, which keeps the badge at two
  // characters.
  EXPECT_EQ(studio_hero::badgeText(9), QStringLiteral("9"));
  EXPECT_EQ(studio_hero::badgeText(10), QStringLiteral("9+"));
}

}  // namespace
