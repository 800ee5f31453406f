// The school timetable store: what it reads of a stored value (keeping aside what it cannot),
// placing and clearing periods, and which periods a date has.
#include <gtest/gtest.h>

#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "support/coro.h"
#include "timetable_fixtures.h"
#include "support/test_root.h"
#include "timetable/school_timetable_service.h"

namespace {

class SchoolTimetableStoreTest : public PlatformTest {
 protected:
  static void store(const QString &text) { Preferences::setString(SchoolTimetableService::storageKey, text); }
  static QList<SchoolTimetableSlot> load() { return runTask(SchoolTimetableService::loadSlots()); }
  static QStringList keptAside() {
    return Preferences::getStringList(SchoolTimetableService::keptAsideKey).value_or(QStringList());
  }
};

TEST_F(SchoolTimetableStoreTest, WhatIsNoTimetableLoadsEmptyAndTextThatIsNoListIsKeptAsideWhole) {
  const struct {
    const char *name;
    std::optional<QString> text;
    bool keptAside;
  } cases[] = {
      {"no entry", std::nullopt, false},
      {"empty", QString(), false},
      {"spaces", QStringLiteral("  \n "), false},
      {"an object", QStringLiteral(R"({"dayIndex": 1})"), true},
      {"not JSON", QStringLiteral("[{oops"), true},
  };
  for (const auto &c : cases) {
    Preferences::clear();
    if (c.text) store(*c.text);
    const SchoolTimetable timetable = runTask(SchoolTimetableService::loadTimetable());
    EXPECT_TRUE(timetable.periods.isEmpty()) << c.name;
    EXPECT_EQ(timetable.wholeKeptAside, c.keptAside) << c.name;
    EXPECT_EQ(!timetable.keptAsideNotice().isEmpty(), c.keptAside) << c.name;
    if (!c.keptAside) continue;
    const QString aside = preference_aside::asideKey(SchoolTimetableService::storageKey);
    EXPECT_EQ(Preferences::getString(aside, QString()), *c.text) << c.name;
    runTask(SchoolTimetableService::upsertSlot(timetableSlot(0, 1, QStringLiteral("1/A"))));
    EXPECT_EQ(Preferences::getString(aside, QString()), *c.text) << c.name;
    EXPECT_EQ(load().size(), 1) << c.name;
  }
}

TEST_F(SchoolTimetableStoreTest, EntriesReadTolerantlyAndOneThatCannotBeReadIsKeptAsideWithoutWipingTheOthers) {
  store(QStringLiteral(R"([7, "x", {"dayIndex": 2, "period": 3, "classLabel": "3/A", "gradeId": "sec1", "note": "n"},
                           {"dayIndex": "Monday", "period": 2, "classLabel": "bad"},
                           {"dayIndex": 9, "period": 0, "classLabel": 12},
                           {"dayIndex": -3, "period": 2.9},
                           {"dayIndex": 2.9, "period": null, "classLabel": null, "gradeId": null}])"));
  const SchoolTimetable timetable = runTask(SchoolTimetableService::loadTimetable());
  SchoolTimetableSlot tuesday = timetableSlot(2, 3, QStringLiteral("3/A"), QStringLiteral("sec1"));
  tuesday.note = QStringLiteral("n");
  const QList<SchoolTimetableSlot> expected{tuesday, timetableSlot(4, 1, QStringLiteral("12"), QStringLiteral("prep3")),
                                            timetableSlot(0, 2, QString(), QStringLiteral("prep3")),
                                            timetableSlot(2, 1, QString(), QStringLiteral("prep3"))};
  EXPECT_EQ(timetable.periods, expected);
  // The entries that are no period and the one that cannot be read go aside.
  EXPECT_EQ(timetable.keptAside, 3);
  EXPECT_FALSE(timetable.keptAsideNotice().isEmpty());
  ASSERT_EQ(keptAside().size(), 3);
  EXPECT_TRUE(keptAside().last().contains(QStringLiteral("Monday")));

  // A change saves the readable periods; the unreadable one stays aside, once.
  runTask(SchoolTimetableService::upsertSlot(timetableSlot(1, 1, QStringLiteral("2/B"))));
  EXPECT_EQ(load().size(), 5);
  EXPECT_EQ(keptAside().size(), 3);
  EXPECT_EQ(runTask(SchoolTimetableService::loadTimetable()).keptAside, 0);
}

TEST_F(SchoolTimetableStoreTest, SlotsRoundTripInTheirStoredForm) {
  SchoolTimetableSlot s = timetableSlot(3, 6, QStringLiteral(" 2/C "), QStringLiteral("unknown_grade"));
  s.note = QStringLiteral(u"ملاحظة");
  runTask(SchoolTimetableService::saveSlots({s}));
  EXPECT_EQ(
      Preferences::getString(SchoolTimetableService::storageKey, QString()),
      QStringLiteral(R"([{"dayIndex":3,"period":6,"classLabel":" 2/C ","gradeId":"unknown_grade","note":"ملاحظة"}])"));
  EXPECT_EQ(load(), QList<SchoolTimetableSlot>{s});
}

TEST_F(SchoolTimetableStoreTest, UpsertKeepsOneSlotPerPlaceSortedAndABlankLabelClearsThePlace) {
  runTask(SchoolTimetableService::saveSlots(
      {timetableSlot(3, 2, QStringLiteral("W")), timetableSlot(0, 5, QStringLiteral("S5")),
       timetableSlot(0, 2, QStringLiteral("old")), timetableSlot(0, 2, QStringLiteral("older"))}));
  QList<SchoolTimetableSlot> saved =
      runTask(SchoolTimetableService::upsertSlot(timetableSlot(0, 2, QStringLiteral("3/A"))));
  const QList<SchoolTimetableSlot> sorted{timetableSlot(0, 2, QStringLiteral("3/A")),
                                          timetableSlot(0, 5, QStringLiteral("S5")),
                                          timetableSlot(3, 2, QStringLiteral("W"))};
  EXPECT_EQ(saved, sorted);
  EXPECT_EQ(load(), sorted);

  saved = runTask(SchoolTimetableService::upsertSlot(timetableSlot(0, 5, QStringLiteral("   "))));
  EXPECT_EQ(saved, (QList<SchoolTimetableSlot>{timetableSlot(0, 2, QStringLiteral("3/A")),
                                               timetableSlot(3, 2, QStringLiteral("W"))}));
  EXPECT_EQ(load(), saved);
}

TEST_F(SchoolTimetableStoreTest, RemoveClearsOnePlaceAndKeepsTheOrderOfTheRest) {
  const QList<SchoolTimetableSlot> unsorted{timetableSlot(4, 7, QStringLiteral("T")),
                                            timetableSlot(1, 1, QStringLiteral("M")),
                                            timetableSlot(2, 2, QStringLiteral("U"))};
  runTask(SchoolTimetableService::saveSlots(unsorted));
  EXPECT_EQ(runTask(SchoolTimetableService::removeSlot(3, 3)), unsorted);
  EXPECT_EQ(load(), unsorted);
  const QList<SchoolTimetableSlot> rest{timetableSlot(4, 7, QStringLiteral("T")),
                                        timetableSlot(2, 2, QStringLiteral("U"))};
  EXPECT_EQ(runTask(SchoolTimetableService::removeSlot(1, 1)), rest);
  EXPECT_EQ(load(), rest);
}

TEST(SchoolTimetableDates, EachDateGivesItsSchoolDayAndItsPeriodsInOrder) {
  const QList<SchoolTimetableSlot> week{
      timetableSlot(1, 3, QStringLiteral("M3")), timetableSlot(0, 1, QStringLiteral("S1")),
      timetableSlot(1, 1, QStringLiteral("M1")), timetableSlot(4, 7, QStringLiteral("T7")),
      timetableSlot(1, 2, QStringLiteral("M2"))};
  // 2026-12-13 is a Sunday.
  const struct {
    QDate date;
    std::optional<int> day;
    QStringList labels;
  } cases[] = {
      {QDate(2026, 12, 13), 0, {QStringLiteral("S1")}},
      {QDate(2026, 12, 14), 1, {QStringLiteral("M1"), QStringLiteral("M2"), QStringLiteral("M3")}},
      {QDate(2026, 12, 15), 2, {}},
      {QDate(2026, 12, 16), 3, {}},
      {QDate(2026, 12, 17), 4, {QStringLiteral("T7")}},
      {QDate(2026, 12, 18), std::nullopt, {}},  // Friday: no school
      {QDate(2026, 12, 19), std::nullopt, {}},  // Saturday: no school
      {QDate(2027, 1, 3), 0, {QStringLiteral("S1")}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(SchoolTimetableService::dayIndexForDate(c.date), c.day) << c.date.toString().toStdString();
    QStringList labels;
    for (const SchoolTimetableSlot &s : SchoolTimetableService::slotsForDate(week, c.date)) labels.append(s.classLabel);
    EXPECT_EQ(labels, c.labels) << c.date.toString().toStdString();
  }
}

}  // namespace
