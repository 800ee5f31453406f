// Which groups meet on which day, read from their free-text meeting times, and the weekly
// schedule document.
#include <gtest/gtest.h>

#include "pdf_readback.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "timetable/weekly_schedule_pdf_builder.h"

namespace {

TeacherGroup scheduleGroup(const QString &name, const QString &schedule, const QString &grade = {}) {
  TeacherGroup g;
  g.id = QStringLiteral("grp_") + name;
  g.name = name;
  g.scheduleLabel = schedule;
  g.gradeLabel = grade;
  return g;
}

QStringList names(const QList<TeacherGroup> &groups) {
  QStringList out;
  for (const TeacherGroup &g : groups) out << g.name;
  return out;
}

TEST(WeeklyScheduleDays, AGroupMeetsOnEveryDayItsLabelNamesExactly) {
  const QList<TeacherGroup> groups{
      scheduleGroup(QStringLiteral("A"), QStringLiteral(u"السبت والثلاثاء 5:00 م")),
      scheduleGroup(QStringLiteral("B"), QStringLiteral(u"الاثنين 4 م")),  // no hamza: no match
      scheduleGroup(QStringLiteral("C"), QStringLiteral("   ")),
      scheduleGroup(QStringLiteral("D"), QStringLiteral(u"5:00 م")),
      scheduleGroup(QStringLiteral("E"), QStringLiteral(u"الثلاثاء والإثنين"))};
  const struct {
    int day;  // in the week list, Saturday first
    QStringList groups;
  } cases[] = {{0, {QStringLiteral("A")}},
               {1, {}},
               {2, {QStringLiteral("E")}},
               {3, {QStringLiteral("A"), QStringLiteral("E")}},
               {4, {}},
               {5, {}},
               {6, {}}};
  for (const auto &c : cases)
    EXPECT_EQ(names(WeeklySchedulePdfBuilder::groupsForDay(groups, WeeklySchedulePdfBuilder::weekDays().at(c.day))),
              c.groups)
        << c.day;
  EXPECT_EQ(names(WeeklySchedulePdfBuilder::generalGroups(groups)),
            (QStringList{QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
  EXPECT_TRUE(WeeklySchedulePdfBuilder::groupsForDay(groups, QStringLiteral(u"يوم")).isEmpty());
}

class WeeklySchedulePdfTest : public PlatformTest {};

TEST_F(WeeklySchedulePdfTest, TheWeekTableWithTheGeneralGroupsLine) {
  TeacherGroup a = scheduleGroup(QStringLiteral("Alpha"), QStringLiteral(u"السبت والثلاثاء 5:00 م"));
  a.students.resize(37);
  const QList<TeacherGroup> groups{a, scheduleGroup(QStringLiteral("Beta"), QString())};
  auto pdf = readBack(runTask(WeeklySchedulePdfBuilder::buildSchedulePdf(groups, QStringLiteral("Sara Nabil"))));
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 1);
  EXPECT_NEAR(pdf->doc.pagePointSize(0).width(), 595.28, 1);
  const QString text = pdf->text(0);
  // Lines are read back in their visual order: words, not phrases.
  EXPECT_TRUE(text.contains(QLatin1String("TEACHER")) && text.contains(QLatin1String("SCHEDULE")));
  EXPECT_TRUE(text.contains(QLatin1String("37")));
  EXPECT_EQ(text.count(QLatin1String("Alpha")), 2);  // Saturday and Tuesday
  EXPECT_TRUE(text.contains(QLatin1String("Page 1 / 1")));
  EXPECT_FALSE(text.contains(QLatin1String("Weekly Schedule")));  // no running header on page 1
  EXPECT_TRUE(text.contains(QStringLiteral(u"محددة")));
  EXPECT_EQ(text.count(QStringLiteral(u"مجدولة")), 5);
}

TEST_F(WeeklySchedulePdfTest, ALongWeekBreaksBetweenRowsAndRunsTheHeaderFromPageTwo) {
  QList<TeacherGroup> groups;
  for (int i = 0; i < 20; ++i)
    groups << scheduleGroup(QStringLiteral("G%1").arg(i), QStringLiteral(u"السبت والأحد والإثنين"));
  auto pdf = readBack(runTask(WeeklySchedulePdfBuilder::buildSchedulePdf(groups, QStringLiteral("Sara Nabil"))));
  ASSERT_TRUE(pdf->ok);
  const int pages = pdf->doc.pageCount();
  ASSERT_GE(pages, 2);
  EXPECT_TRUE(pdf->text(0).contains(QStringLiteral("Page 1 / %1").arg(pages)));
  EXPECT_FALSE(pdf->text(0).contains(QLatin1String("Weekly Schedule")));
  for (int page = 1; page < pages; ++page) {
    EXPECT_TRUE(pdf->text(page).contains(QLatin1String("Weekly Schedule"))) << page;
    EXPECT_TRUE(pdf->text(page).contains(QStringLiteral("Page %1 / %2").arg(page + 1).arg(pages))) << page;
  }
}

}  // namespace
