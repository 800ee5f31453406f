// The day's counts, the class average and which students the search and the filter list, over
// one small group whose students cover every kind of mark.
#include <gtest/gtest.h>

#include "groups_page_fixture.h"
#include "teacher_groups_screens/group_attendance_view.h"
#include "teacher_groups_screens/group_hero_card.h"

namespace {

// The day all counts and lists are taken for; a mark under another date must not influence them.
const QString kDay = QStringLiteral("2026-12-05");

// Positions: 0 present, 1 late, 2 absent, 3 no mark for the day (a mark another day), 4 a text
// that is no mark.
TeacherGroup classGroup() {
  // The names set Latin capitals, a hamza form and a bare alef side by side, and two phones
  // contain "010", so each search below can hit some students and miss similar ones. Only the
  // first two students have grades, 80 and 70.
  return makeGroup(QStringLiteral("g1"), QStringLiteral("G"),
                   {makeStudent(QStringLiteral("s0"), QStringLiteral("Ahmed Ali"), QStringLiteral("0101 555"),
                                {{kDay, QStringLiteral("present")}}, {80}),
                    makeStudent(QStringLiteral("s1"), QStringLiteral(u"أحمد سمير"), QStringLiteral("0122"),
                                {{kDay, QStringLiteral("late")}}, {70}),
                    makeStudent(QStringLiteral("s2"), QStringLiteral("mona"), QStringLiteral("010 777"),
                                {{kDay, QStringLiteral("absent")}}),
                    makeStudent(QStringLiteral("s3"), QStringLiteral(u"احمد"), QString(),
                                {{QStringLiteral("2026-12-01"), QStringLiteral("present")}}),
                    makeStudent(QStringLiteral("s4"), QStringLiteral("Sara"), QStringLiteral("0155"),
                                {{kDay, QStringLiteral("excused")}})});
}

// Reduces the listed students to their positions in the group, so a case can be written as a list
// of numbers. Without texts the search works from the group alone; with them it uses the kept
// lowered copies.
QList<int> positions(const TeacherGroup &group, const QString &search, const QString &filter,
                     const StudentSearchTexts *texts = nullptr) {
  QList<int> out;
  for (const ListedStudent &entry : group_attendance_view::listedStudents(group, kDay, search, filter, texts))
    out.append(entry.position);
  return out;
}

}  // namespace

// Every student falls under exactly one of the four marks, so 1 + 1 + 1 + 2 gives the 5 students.
TEST(GroupAttendanceView, CountsTheDayOverTheWholeGroup) {
  const AttendanceDayCounts counts = group_attendance_view::countDay(classGroup(), kDay);
  EXPECT_EQ(counts.students, 5);
  EXPECT_EQ(counts.present, 1);
  EXPECT_EQ(counts.late, 1);
  EXPECT_EQ(counts.absent, 1);
  // No mark for the day and a text that is none of the three both count as unmarked.
  EXPECT_EQ(counts.unmarked, 2);
}

// A student has to pass both the search and the filter. The unmarked filter is narrower than the
// unmarked count: the student marked "excused" is counted there but not listed, so the count is 2
// and the list has one entry.
TEST(GroupAttendanceView, SearchAndFilterListStudentsByTheirStoredPosition) {
  struct Case {
    const char *what;
    QString search;
    QString filter;
    QList<int> listed;
  };
  // "010" is found in "0101 555" and "010 777" but not in "0122". " MONA " is trimmed and lowered
  // before matching. Arabic letters are compared as written, so a bare alef and a hamza form never
  // find each other. "ahmed" matches only the first student, who is present, so together with the
  // late filter nothing is left.
  const Case cases[] = {
      {"empty search, all", QString(), QStringLiteral("all"), {0, 1, 2, 3, 4}},
      {"spaces only", QStringLiteral("   "), QStringLiteral("all"), {0, 1, 2, 3, 4}},
      {"digits of a phone", QStringLiteral("010"), QStringLiteral("all"), {0, 2}},
      {"upper-case Latin finds lower-case names", QStringLiteral(" MONA "), QStringLiteral("all"), {2}},
      {"a bare alef does not find a hamza", QStringLiteral(u"احمد"), QStringLiteral("all"), {3}},
      {"the hamza form finds only itself", QStringLiteral(u"أحمد"), QStringLiteral("all"), {1}},
      {"present", QString(), QStringLiteral("present"), {0}},
      {"late with a search that matches", QStringLiteral(u"أحمد"), QStringLiteral("late"), {1}},
      {"late with a search that does not", QStringLiteral("ahmed"), QStringLiteral("late"), {}},
      {"unmarked lists only students without an entry", QString(), QStringLiteral("unmarked"), {3}},
      {"an unknown filter passes everybody", QString(), QStringLiteral("other"), {0, 1, 2, 3, 4}},
      {"no match", QStringLiteral("zzz"), QStringLiteral("all"), {}},
  };
  // The page keeps the lowered texts between keystrokes: the same students are listed.
  StudentSearchTexts kept;
  kept.update(classGroup());
  // Each case runs without and with the kept texts, so the faster path cannot drift away from the
  // plain one.
  for (const Case &c : cases) {
    EXPECT_EQ(positions(classGroup(), c.search, c.filter), c.listed) << c.what;
    EXPECT_EQ(positions(classGroup(), c.search, c.filter, &kept), c.listed) << c.what << " (kept texts)";
  }
}

TEST(GroupAttendanceView, KeptSearchTextsFollowARenamedStudentAndAnotherGroup) {
  TeacherGroup group = classGroup();
  StudentSearchTexts kept;
  kept.update(group);
  // The group keeps its id and its number of students; only the texts differ, so update() may not
  // take an unchanged id or size as a sign that nothing changed.
  group.students[2].name = QStringLiteral("NADIA");
  group.students[2].parentPhone = QStringLiteral("0199");
  kept.update(group);
  EXPECT_EQ(positions(group, QStringLiteral("nadia"), QStringLiteral("all"), &kept), (QList<int>{2}));
  // The old name must be gone from the kept texts, not merely joined by the new one.
  EXPECT_EQ(positions(group, QStringLiteral("mona"), QStringLiteral("all"), &kept), QList<int>{});
  EXPECT_EQ(positions(group, QStringLiteral("0199"), QStringLiteral("all"), &kept), (QList<int>{2}));
  // A smaller group in its place: only its own students are searched.
  const TeacherGroup other =
      makeGroup(QStringLiteral("g2"), QStringLiteral("H"), {makeStudent(QStringLiteral("t0"), QStringLiteral("Mona"))});
  // Shrinks from five students to one. Texts left over from the larger group would belong to
  // positions that no longer exist.
  kept.update(other);
  EXPECT_EQ(positions(other, QStringLiteral("mona"), QStringLiteral("all"), &kept), (QList<int>{0}));
  EXPECT_EQ(positions(other, QStringLiteral("sara"), QStringLiteral("all"), &kept), QList<int>{});
}

TEST(GroupAttendanceView, ClassAverageCountsOnlyStudentsWithGrades) {
  // 80 and 70 average to 75 over the two graded students; dividing by all five would give 30.
  EXPECT_EQ(group_hero_card::averageText(classGroup()), QStringLiteral("75%"));
  // With no grades at all a dash is shown, which keeps "nothing recorded" apart from a real
  // average of 0%.
  EXPECT_EQ(group_hero_card::averageText(makeGroup(QStringLiteral("g"), QStringLiteral("G"),
                                                   {makeStudent(QStringLiteral("a"), QStringLiteral("A"))})),
            QStringLiteral(u"—"));
  // Halves go up where the figure is shown.
  const TeacherGroup halves = makeGroup(QStringLiteral("g"), QStringLiteral("G"),
                                        {makeStudent(QStringLiteral("a"), QStringLiteral("A"), {}, {}, {70}),
                                         makeStudent(QStringLiteral("b"), QStringLiteral("B"), {}, {}, {75})});
  // 70 and 75 average to 72.5, which is shown as 73%.
  EXPECT_EQ(group_hero_card::averageText(halves), QStringLiteral("73%"));
}

TEST(GroupAttendanceView, LabelsLineAndDateChip) {
  TeacherGroup group = makeGroup(QStringLiteral("g"), QStringLiteral("G"));
  // A group with neither label gives an empty line; the bullet appears only once both labels are
  // there.
  EXPECT_EQ(group_hero_card::labelsLine(group), QString());
  group.gradeLabel = QStringLiteral(u" الصف الثالث ");
  // The stored label has a space on each side, and the line shows it trimmed.
  EXPECT_EQ(group_hero_card::labelsLine(group), QStringLiteral(u"الصف الثالث"));
  group.scheduleLabel = QStringLiteral(u"السبت 5 م");
  EXPECT_EQ(group_hero_card::labelsLine(group), QStringLiteral(u"الصف الثالث • السبت 5 م"));
  // Whether the day is today is passed in by the caller, so the text does not depend on the clock.
  EXPECT_EQ(group_hero_card::dateChipText(kDay, true), QStringLiteral(u"تاريخ الحضور: اليوم (2026-12-05)"));
  EXPECT_EQ(group_hero_card::dateChipText(kDay, false), QStringLiteral(u"تاريخ الحضور: 2026-12-05"));
}
