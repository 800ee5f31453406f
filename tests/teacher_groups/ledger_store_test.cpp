// The groups store: reading what it can of the stored ledger (and keeping the rest aside),
// saving, the two small updates, and writes that keep another writer's change.
#include <gtest/gtest.h>

#include <climits>

#include "ledger_fixtures.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "students/student_portal_code.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_groups/group_student_codes.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
using ledger_fixtures::group;
using ledger_fixtures::student;

class LedgerStoreTest : public PlatformTest {
 protected:
  void SetUp() override { TeacherGroupsService::resetForTesting(); }
  void TearDown() override { TeacherGroupsService::resetForTesting(); }
  static void store(const QString &text) { Preferences::setString(TeacherGroupsService::ledgerKey, text); }
  static QString stored() { return Preferences::getString(TeacherGroupsService::ledgerKey, QString()); }
  static QStringList keptAside() {
    return Preferences::getStringList(TeacherGroupsService::keptAsideKey).value_or(QStringList());
  }
  static TeacherGroupsLedger load() { return runTask(TeacherGroupsService::loadLedger()); }
};

TEST_F(LedgerStoreTest, WhatIsNoLedgerLoadsAsNoGroupsAndTextThatIsNotOneIsKeptAside) {
  const struct {
    const char *name;
    std::optional<QString> text;
    bool keptAside;
  } cases[] = {
      {"no entry", std::nullopt, false},
      {"spaces", QStringLiteral("   "), false},
      {"an object", QStringLiteral(R"({"id": "grp_1"})"), true},
      {"not JSON", QStringLiteral("[{oops"), true},
      {"a list with an empty entry", QStringLiteral(R"([{"id": "grp_1"},,{"id": "grp_2"}])"), true},
  };
  for (const auto &c : cases) {
    Preferences::clear();
    TeacherGroupsService::resetForTesting();
    if (c.text) store(*c.text);
    const TeacherGroupsLedger ledger = load();
    EXPECT_TRUE(ledger.groups.isEmpty()) << c.name;
    EXPECT_EQ(ledger.wholeKeptAside, c.keptAside) << c.name;
    EXPECT_EQ(!ledger.keptAsideNotice().isEmpty(), c.keptAside) << c.name;
    if (c.keptAside) {
      EXPECT_EQ(Preferences::getString(preference_aside::asideKey(TeacherGroupsService::ledgerKey), QString()), *c.text)
          << c.name;
      // The save after it starts a new ledger without touching the text kept aside.
      runTask(TeacherGroupsService::saveGroups({group(QStringLiteral("grp_new"))}));
      EXPECT_EQ(Preferences::getString(preference_aside::asideKey(TeacherGroupsService::ledgerKey), QString()), *c.text)
          << c.name;
    }
  }
}

TEST_F(LedgerStoreTest, AValueThatCannotBeReadLeavesItsGroupOrStudentAndItsTextSurvivesTheNextSave) {
  store(QStringLiteral(R"([7, {"id": "grp_1", "name": "A", "students": [{"id": "st_1", "name": "Omar"},
                               {"id": "st_2", "bonusPoints": "many"}]},
                           {"id": "grp_2", "monthlyFee": "200"}, {"id": "grp_3", "students": "none"},
                           {"id": "grp_4", "name": "D"}])"));
  const TeacherGroupsLedger ledger = load();
  // Every group and student stays, a bad value read as its default; the entry that is no group
  // is left out.
  ASSERT_EQ(ledger.groups.size(), 4);
  EXPECT_EQ(ledger.groups.at(0).id, QStringLiteral("grp_1"));
  ASSERT_EQ(ledger.groups.at(0).students.size(), 2);
  EXPECT_EQ(ledger.groups.at(0).students.at(1).bonusPoints, 0);
  EXPECT_EQ(ledger.groups.at(1).monthlyFee, 200.0);
  EXPECT_TRUE(ledger.groups.at(2).students.isEmpty());
  EXPECT_EQ(ledger.groups.at(3).id, QStringLiteral("grp_4"));
  // Their texts go aside: the entry 7, the student's, and the two groups'.
  EXPECT_EQ(ledger.keptAside, 4);
  EXPECT_TRUE(ledger.keptAsideNotice().contains(QStringLiteral("4")));
  ASSERT_EQ(keptAside().size(), 4);
  EXPECT_TRUE(keptAside().at(1).contains(QStringLiteral(R"("groupId":"grp_1")")) &&
              keptAside().at(1).contains(QStringLiteral("many")));
  EXPECT_TRUE(keptAside().at(2).contains(QStringLiteral(R"("monthlyFee":"200")")));

  // Loading again keeps each text aside once; saving writes what was read and loses nothing.
  load();
  EXPECT_EQ(keptAside().size(), 4);
  EXPECT_TRUE(runTask(TeacherGroupsService::saveGroups(ledger.groups)));
  EXPECT_EQ(keptAside().size(), 4);
  const TeacherGroupsLedger after = load();
  EXPECT_EQ(after.groups.size(), 4);
  EXPECT_EQ(after.keptAside, 0);
}

// A stored number outside what its field holds is neither cut to fit nor wrapped: the field reads
// as its default, the group or student holding it goes aside with the number as it was stored,
// and the user is told once. The same ledger with an entry nested too deep to be parsed on its
// own, which only the whole parse reads, gives the same groups.
TEST_F(LedgerStoreTest, ANumberOutsideItsFieldReadsAsItsDefaultAndItsRecordIsKeptAside) {
  QStringList told;
  Preferences::setNoticeHandler([&](const QString &message) { told << message; });
  const QString entries = QStringLiteral(R"({"id": "grp_1", "currentLessonNumber": 9223372036854775808, "students": [
        {"id": "st_1", "name": "Big", "bonusPoints": 9223372036854775807},
        {"id": "st_2", "name": "Graded", "grades": [{"title": "T", "score": -5, "maxScore": 0}, {"score": 7}]},
        {"id": "st_3", "name": "Top", "bonusPoints": 2147483647}]},
      {"id": "grp_2", "monthlyFee": 1e308, "currentUnitNumber": -1},
      {"id": "grp_3", "monthlyFee": -1}, {"id": "grp_4", "monthlyFee": 1000000, "currentUnitNumber": 12})");
  const QString deep = QString(126, QLatin1Char('[')) + QString(126, QLatin1Char(']'));
  for (const QString &text :
       {QStringLiteral("[") + entries + QStringLiteral("]"), QStringLiteral("[") + entries + ", " + deep + "]"}) {
    SCOPED_TRACE(text.toStdString());
    Preferences::clear();
    told.clear();
    TeacherGroupsService::resetForTesting();
    store(text);
    const TeacherGroupsLedger ledger = load();
    ASSERT_EQ(ledger.groups.size(), 4);
    const TeacherGroup &first = ledger.groups.at(0);
    EXPECT_EQ(first.currentLessonNumber, 1);
    EXPECT_EQ(first.students.at(0).bonusPoints, 0);
    ASSERT_EQ(first.students.at(1).grades.size(), 2);
    EXPECT_EQ(first.students.at(1).grades.at(0).score, 0.0);
    EXPECT_EQ(first.students.at(1).grades.at(0).maxScore, 0.0) << "a maximum of 0 is typed as it is";
    EXPECT_EQ(first.students.at(1).grades.at(1).score, 7.0);
    EXPECT_EQ(first.students.at(2).bonusPoints, INT_MAX);
    EXPECT_EQ(ledger.groups.at(1).monthlyFee, 200.0);
    EXPECT_EQ(ledger.groups.at(1).currentUnitNumber, 1);
    EXPECT_EQ(ledger.groups.at(2).monthlyFee, 200.0);
    EXPECT_EQ(ledger.groups.at(3).monthlyFee, 1000000.0);
    EXPECT_EQ(ledger.groups.at(3).currentUnitNumber, 12);
    // The first group and its two students, the second and the third group (and, in the second
    // form, the text that is no group).
    const QString kept = keptAside().join(QLatin1Char('\n'));
    EXPECT_EQ(ledger.keptAside, text.contains(deep) ? 6 : 5) << kept.toStdString();
    for (const char *number : {"9223372036854775808", "9223372036854775807", "-5", "e+308", "\"monthlyFee\":-1"})
      EXPECT_TRUE(kept.contains(QLatin1String(number))) << number;
    EXPECT_EQ(told, QStringList{ledger.keptAsideNotice()});
    load();
    EXPECT_EQ(told.size(), 1) << "told once";
  }

  // One more point never wraps: the card's star stays at the end of the field, the classroom
  // point stops at 9999 and a student whose stored points could not be read starts from 0.
  const GroupStudent top = load().groups.at(0).students.at(2);
  EXPECT_EQ(top.withOneMoreBonusPoint().bonusPoints, INT_MAX);
  EXPECT_EQ(
      runTask(TeacherGroupsService::addStudentBonusPoint(QStringLiteral("grp_1"), QStringLiteral("st_3")))->bonusPoints,
      9999);
  EXPECT_EQ(
      runTask(TeacherGroupsService::addStudentBonusPoint(QStringLiteral("grp_1"), QStringLiteral("st_1")))->bonusPoints,
      1);
  Preferences::setNoticeHandler({});
}

// Two groups under one id: the first stays (it is the one every writer has been changing), the
// later one goes aside whole and out of the list, the user hears it, and the next save keeps it
// aside without losing anything else.
TEST_F(LedgerStoreTest, AGroupUnderTheIdOfAnEarlierOneIsKeptAsideWholeAndSaid) {
  QStringList told;
  Preferences::setNoticeHandler([&](const QString &message) { told << message; });
  store(QStringLiteral(R"([{"id": "grp_1", "name": "First", "students": [{"id": "st_1", "name": "Omar"}]},
                           {"id": "grp_2", "name": "Other"},
                           {"id": "grp_1", "name": "Second", "students": [{"id": "st_9", "name": "Mona"}]}])"));
  const TeacherGroupsLedger ledger = load();
  ASSERT_EQ(ledger.groups.size(), 2);
  EXPECT_EQ(ledger.groups.at(0).name, QStringLiteral("First"));
  EXPECT_EQ(ledger.groups.at(1).id, QStringLiteral("grp_2"));
  EXPECT_EQ(ledger.duplicatesKeptAside, 1);
  ASSERT_EQ(keptAside().size(), 1);
  EXPECT_TRUE(keptAside().first().contains(QStringLiteral("Second")) && keptAside().first().contains("Mona"));
  EXPECT_EQ(told, QStringList{ledger.keptAsideNotice()});
  EXPECT_TRUE(told.first().contains(QStringLiteral(u"بمعرّف مجموعة سبقتها")));

  EXPECT_EQ(
      runTask(TeacherGroupsService::addStudentBonusPoint(QStringLiteral("grp_1"), QStringLiteral("st_1")))->bonusPoints,
      1);
  const TeacherGroupsLedger after = load();
  EXPECT_EQ(after.groups.size(), 2);
  EXPECT_EQ(after.duplicatesKeptAside, 0);
  EXPECT_EQ(keptAside().size(), 1);
  EXPECT_EQ(told.size(), 1);
  Preferences::setNoticeHandler({});
}

TEST_F(LedgerStoreTest, ASaveStoresDerivedCodesAndSecretsThatLaterEditsKeep) {
  GroupStudent s = student(QStringLiteral("a"), QStringLiteral("b"));
  runTask(TeacherGroupsService::saveGroups({group(QStringLiteral("grp_1"), {s})}));
  QList<TeacherGroup> groups = runTask(TeacherGroupsService::loadGroups());
  GroupStudent saved = groups.first().students.first();
  EXPECT_EQ(saved.studentCode, QStringLiteral("ST-7260"));
  EXPECT_EQ(saved.portalSecret.size(), student_portal_code::kSecretLength);
  EXPECT_TRUE(student_portal_code::isFull(saved.fullStudentCode()));

  groups[0].students[0] = saved.copyWith({.name = QStringLiteral("renamed")});
  runTask(TeacherGroupsService::saveGroups(groups));
  const GroupStudent again = runTask(TeacherGroupsService::loadGroups()).first().students.first();
  EXPECT_EQ(again.fullStudentCode(), saved.fullStudentCode());

  // The store is read anew: a change written past it is seen at once.
  Preferences::setString(TeacherGroupsService::ledgerKey, QStringLiteral(R"([{"id": "grp_9"}])"));
  EXPECT_EQ(runTask(TeacherGroupsService::loadGroups()).first().id, QStringLiteral("grp_9"));
}

TEST_F(LedgerStoreTest, TypedCodesSplitIntoTheShortCodeAndTheSecret) {
  const GroupStudent s = student(QStringLiteral("a"), QStringLiteral("b"));
  const GroupStudent full = group_student_codes::withTypedCode(s, QStringLiteral(" st 4821 k7qfm 2xd9p"));
  EXPECT_EQ(full.studentCode, QStringLiteral("ST-4821"));
  EXPECT_EQ(full.fullStudentCode(), QStringLiteral("ST-4821-K7QFM-2XD9P"));
  const GroupStudent other = group_student_codes::withTypedCode(full, QStringLiteral("st-5000"));
  EXPECT_EQ(other.studentCode, QStringLiteral("ST-5000"));
  EXPECT_TRUE(other.portalSecret.isEmpty());
  EXPECT_EQ(group_student_codes::withTypedCode(full, QStringLiteral("ST-4821")).portalSecret, full.portalSecret);
  // Another writer that stored a full code whole has it split at the save.
  GroupStudent whole = s;
  whole.studentCode = QStringLiteral("ST-4821-K7QFM-2XD9P");
  runTask(TeacherGroupsService::saveGroups({group(QStringLiteral("g"), {whole})}));
  const GroupStudent saved = runTask(TeacherGroupsService::loadGroups()).first().students.first();
  EXPECT_EQ(saved.studentCode, QStringLiteral("ST-4821"));
  EXPECT_EQ(saved.portalSecret, QStringLiteral("K7QFM2XD9P"));
}

TEST_F(LedgerStoreTest, BonusPointsAndLessonProgress) {
  GroupStudent top = student(QStringLiteral("st_top"), QStringLiteral("Top"), {}, {}, 9999);
  runTask(TeacherGroupsService::saveGroups(
      {group(QStringLiteral("grp_1"), {top, student(QStringLiteral("st_2"), QStringLiteral("Two"))})}));
  EXPECT_EQ(runTask(TeacherGroupsService::addStudentBonusPoint(QStringLiteral("grp_1"), QStringLiteral("st_top")))
                ->bonusPoints,
            9999);
  EXPECT_EQ(
      runTask(TeacherGroupsService::addStudentBonusPoint(QStringLiteral("grp_1"), QStringLiteral("st_2")))->bonusPoints,
      1);
  EXPECT_EQ(runTask(TeacherGroupsService::loadGroups()).first().students.at(1).bonusPoints, 1);

  const QString before = stored();
  const int writes = Preferences::fileWritesForTesting();
  EXPECT_FALSE(runTask(TeacherGroupsService::addStudentBonusPoint(QStringLiteral("grp_1"), QStringLiteral("st_x"))));
  EXPECT_FALSE(runTask(TeacherGroupsService::addStudentBonusPoint(QStringLiteral("grp_x"), QStringLiteral("st_2"))));
  EXPECT_EQ(
      runTask(TeacherGroupsService::updateGroupLessonProgress(QStringLiteral("grp_x"), QStringLiteral("p4"), 3, 2))
          .size(),
      1);
  EXPECT_EQ(stored(), before);
  EXPECT_EQ(Preferences::fileWritesForTesting(), writes);

  const QList<TeacherGroup> moved =
      runTask(TeacherGroupsService::updateGroupLessonProgress(QStringLiteral("grp_1"), QStringLiteral("p4"), 3, 2));
  EXPECT_EQ(moved.first().gradeId, QStringLiteral("p4"));
  EXPECT_EQ(moved.first().currentUnitNumber, 3);
  EXPECT_EQ(moved.first().currentLessonNumber, 2);
  EXPECT_EQ(moved.first().students.size(), 2);
  EXPECT_EQ(runTask(TeacherGroupsService::loadGroups()), moved);
}

// The page holds the ledger in memory while another writer (the marketplace, a classroom tool)
// changes it: the page's change is laid onto the stored ledger, not over it.
TEST_F(LedgerStoreTest, AChangeOfOneWriterKeepsTheOtherWritersChanges) {
  GroupStudent omar = student(QStringLiteral("st_1"), QStringLiteral("Omar"), {"present"});
  GroupStudent mona = student(QStringLiteral("st_2"), QStringLiteral("Mona"));
  runTask(
      TeacherGroupsService::saveGroups({group(QStringLiteral("grp_1"), {omar, mona}), group(QStringLiteral("grp_2"))}));
  const QList<TeacherGroup> pageCopy = runTask(TeacherGroupsService::loadGroups());

  // Another writer adds a student, gives Omar a point, renames the other group.
  runTask(TeacherGroupsService::modifyLedger([](QList<TeacherGroup> groups) {
    QList<GroupStudent> students = groups[0].students;
    students[0] = students[0].copyWith({.bonusPoints = 1});
    students.append(student(QStringLiteral("st_3"), QStringLiteral("New from a booking")));
    groups[0] = groups[0].copyWith({.students = students});
    groups[1] = groups[1].copyWith({.name = QStringLiteral("Renamed elsewhere")});
    return groups;
  }));

  // The page, from its older copy, marks Omar absent on a new date, gives him a point, edits
  // Mona's note and moves the group on a lesson.
  const TeacherGroup &before = pageCopy.first();
  QList<GroupStudent> students = before.students;
  QMap<QString, QString> marks = students[0].attendanceByDate;
  marks.insert(QStringLiteral("2026-10-02"), QStringLiteral("absent"));
  students[0] = students[0].copyWith({.bonusPoints = 1, .attendanceByDate = marks});
  students[1] = students[1].copyWith({.teacherNote = QStringLiteral("Well done")});
  const TeacherGroup after = before.copyWith({.currentLessonNumber = 2, .students = students});
  const TeacherGroupsSaveResult result = runTask(TeacherGroupsService::saveGroupChange(before, after));

  EXPECT_TRUE(result.written);
  EXPECT_EQ(result.groups, runTask(TeacherGroupsService::loadGroups()));
  const TeacherGroup &merged = result.groups.first();
  ASSERT_EQ(merged.students.size(), 3);
  EXPECT_EQ(merged.currentLessonNumber, 2);
  EXPECT_EQ(merged.students.at(0).bonusPoints, 2);
  EXPECT_EQ(merged.students.at(0).attendanceByDate.size(), 2);
  EXPECT_EQ(merged.students.at(1).teacherNote, QStringLiteral("Well done"));
  EXPECT_EQ(merged.students.at(2).name, QStringLiteral("New from a booking"));
  EXPECT_EQ(result.groups.at(1).name, QStringLiteral("Renamed elsewhere"));

  // Removing a student or a group from an older copy removes just that.
  const TeacherGroup latest = result.groups.first();
  QList<GroupStudent> fewer = latest.students;
  fewer.removeAt(1);
  const TeacherGroupsSaveResult removed =
      runTask(TeacherGroupsService::saveGroupChange(latest, latest.copyWith({.students = fewer})));
  EXPECT_EQ(removed.groups.first().students.size(), 2);
  EXPECT_EQ(runTask(TeacherGroupsService::removeGroup(QStringLiteral("grp_2"))).groups.size(), 1);
  // A new group goes last.
  const TeacherGroupsSaveResult added =
      runTask(TeacherGroupsService::saveGroupChange(std::nullopt, group(QStringLiteral("grp_3"))));
  EXPECT_EQ(added.groups.last().id, QStringLiteral("grp_3"));
}

// What a save writes is the list's one compact text, also when it copies the groups it did not
// change from the text it wrote before, and a new start reads it back as it was.
TEST_F(LedgerStoreTest, ASaveWritesTheWholeListAsOneTextAndANewStartReadsItBack) {
  const auto wholeText = [](const QList<TeacherGroup> &groups) {
    Json list = Json::array();
    for (const TeacherGroup &g : groups) list.push_back(g.toJson());
    return json::dump(list);
  };
  QList<TeacherGroup> groups = ledger_fixtures::manyStudents(300);
  groups[1].name = QStringLiteral(u"مجموعة \"السبت\" 😀");
  runTask(TeacherGroupsService::saveGroups(groups));
  TeacherGroupsService::resetForTesting();
  const QList<TeacherGroup> read = runTask(TeacherGroupsService::loadGroups());
  ASSERT_EQ(read.size(), groups.size());
  EXPECT_EQ(read.at(1).name, groups.at(1).name);
  EXPECT_EQ(Preferences::getUtf8(TeacherGroupsService::ledgerKey), wholeText(read));

  for (const qsizetype changed : {qsizetype(0), read.size() - 1}) {
    const TeacherGroupsSaveResult saved = runTask(TeacherGroupsService::modifyLedger([&](QList<TeacherGroup> stored) {
      stored[changed].name += QStringLiteral(" 2");
      return stored;
    }));
    EXPECT_EQ(Preferences::getUtf8(TeacherGroupsService::ledgerKey), wholeText(saved.groups)) << changed;
    TeacherGroupsService::resetForTesting();
    EXPECT_EQ(runTask(TeacherGroupsService::loadGroups()), saved.groups) << changed;
  }
}

TEST_F(LedgerStoreTest, ASaveThatCannotReachTheFileSaysSo) {
  runTask(TeacherGroupsService::saveGroups({group(QStringLiteral("grp_1"))}));
  QFile::remove(Preferences::filePath());
  QDir().mkpath(Preferences::filePath());  // a folder where the file belongs: no write succeeds
  EXPECT_FALSE(runTask(TeacherGroupsService::saveGroups({group(QStringLiteral("grp_2"))})));
  QDir(Preferences::filePath()).removeRecursively();
}
}  // namespace

TEST_F(LedgerStoreTest, ALoadThatASaveOvertakesGivesTheSavedLedger) {
  // A ledger large enough to be parsed by a worker while a change is saved.
  QList<TeacherGroup> groups;
  for (int g = 0; g < 20; ++g) {
    QList<GroupStudent> students;
    for (int s = 0; s < 50; ++s)
      students << student(QStringLiteral("s%1_%2").arg(g).arg(s), QStringLiteral("S%1").arg(s), {"present", "late"});
    groups << group(QStringLiteral("grp_%1").arg(g), students);
  }
  runTask(TeacherGroupsService::saveGroups(groups));
  TeacherGroupsService::resetForTesting();  // a new start: the load parses the stored text
  QCoro::Task<TeacherGroupsLedger> loading = TeacherGroupsService::loadLedger();
  runTask(TeacherGroupsService::modifyLedger([](QList<TeacherGroup> stored) {
    stored[3].name = QStringLiteral("Renamed");
    return stored;
  }));
  const TeacherGroupsLedger loaded = runTask(std::move(loading));
  ASSERT_EQ(loaded.groups.size(), 20);
  EXPECT_EQ(loaded.groups[3].name, QStringLiteral("Renamed"));
  EXPECT_EQ(loaded.groups[19].students.size(), 50);
}
