// The students' portal summaries: the documents built from the ledger, their push in batches
// under the signed-in teacher, a failed push told and tried again, and who may write them.
#include <gtest/gtest.h>

#include <atomic>

#include "ledger_fixtures.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/clock.h"
#include "students/parent_follow_up.h"
#include "students/student_portal_code.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_groups/group_student_codes.h"
#include "teacher_groups/student_portal_summary.h"
#include "teacher_groups/teacher_groups_service.h"

namespace {
using ledger_fixtures::group;
using ledger_fixtures::student;

QStringList badgesOf(const GroupStudent &s, int rank = 2, int size = 2) {
  return student_portal_summary::badges(s, rank, size);
}

TEST(PortalSummary, BadgesFollowTheirThresholds) {
  const QString attendance = QStringLiteral(u"نجم الالتزام بالحضور");
  const QString top = QStringLiteral(u"متفوق المجموعة");
  const QString first = QStringLiteral(u"الأول على المجموعة");
  const QString points = QStringLiteral(u"نجم المشاركة والتميز");
  GroupStudent nineteenOfTwenty = student(QStringLiteral("s"), QStringLiteral("n"));
  for (int i = 0; i < 20; ++i)
    nineteenOfTwenty.attendanceByDate.insert(QStringLiteral("2026-09-%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                                             i ? QStringLiteral("present") : QStringLiteral("absent"));
  GroupStudent eighteenOfNineteen = nineteenOfTwenty;
  eighteenOfNineteen.attendanceByDate.remove(QStringLiteral("2026-09-20"));
  const struct {
    const char *name;
    GroupStudent student;
    int rank, size;
    QStringList badges;
  } cases[] = {
      {"two classes, both present",
       student(QStringLiteral("s"), QStringLiteral("n"), {"present", "present"}),
       2,
       2,
       {}},
      {"three of three",
       student(QStringLiteral("s"), QStringLiteral("n"), {"present", "late", "present"}),
       2,
       2,
       {attendance}},
      {"19 of 20", nineteenOfTwenty, 2, 2, {attendance}},
      {"18 of 19", eighteenOfNineteen, 2, 2, {}},
      {"average 90", student(QStringLiteral("s"), QStringLiteral("n"), {}, {{9, 10}}), 2, 2, {top}},
      {"average 89", student(QStringLiteral("s"), QStringLiteral("n"), {}, {{8.9, 10}}), 2, 2, {}},
      {"only student", student(QStringLiteral("s"), QStringLiteral("n")), 1, 1, {}},
      {"first of two, five points",
       student(QStringLiteral("s"), QStringLiteral("n"), {}, {}, 5),
       1,
       2,
       {first, points}},
  };
  for (const auto &c : cases) EXPECT_EQ(badgesOf(c.student, c.rank, c.size), c.badges) << c.name;
  EXPECT_EQ(eighteenOfNineteen.totalSessions(), 19);
}

TEST(PortalSummary, RanksByAverageThenPointsThenAttendanceKeepingTies) {
  const struct {
    const char *name;
    QList<GroupStudent> students;
    QList<int> ranks;
  } cases[] = {
      {"points break an equal average",
       {student(QStringLiteral("a"), QStringLiteral("A"), {}, {{85, 100}}, 3),
        student(QStringLiteral("b"), QStringLiteral("B"), {}, {{85, 100}}, 7)},
       {2, 1}},
      {"then attendance",
       {student(QStringLiteral("a"), QStringLiteral("A"), {"absent"}, {{85, 100}}, 3),
        student(QStringLiteral("b"), QStringLiteral("B"), {"present"}, {{85, 100}}, 3)},
       {2, 1}},
      {"equal in all keeps the group's order",
       {student(QStringLiteral("a"), QStringLiteral("A")), student(QStringLiteral("b"), QStringLiteral("B")),
        student(QStringLiteral("c"), QStringLiteral("C"), {}, {{1, 10}})},
       {2, 3, 1}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(student_portal_summary::ranks(group(QStringLiteral("g"), c.students)), c.ranks) << c.name;
}

TEST(PortalSummary, DocumentsCarryTheFiguresAndTheNewestHistory) {
  GroupStudent busy = student(QStringLiteral("st_1"), QStringLiteral("Omar"));
  for (int d = 0; d < 40; ++d)
    busy.attendanceByDate.insert(QDate(2026, 9, 1).addDays(d).toString(Qt::ISODate), QStringLiteral("present"));
  for (int g = 0; g < 30; ++g)
    busy.grades.append({QStringLiteral("Q%1").arg(g), 7, 9, QStringLiteral("2026-10-01T10:00:00.000")});
  busy.teacherNote = QStringLiteral("  keep going  ");
  busy.studentCode = QStringLiteral("ST-4821");
  busy.portalSecret = QStringLiteral("K7QFM2XD9P");
  GroupStudent fresh = student(QStringLiteral("st_2"), QStringLiteral("Mona"));
  fresh.portalSecret = QStringLiteral("ABCDE12345");
  TeacherGroup g = group(QStringLiteral("grp_1"), {busy, fresh});
  g.gradeLabel = QStringLiteral("Prep 2");
  const QList<StudentPortalSummary> summaries =
      student_portal_summary::build({g}, QStringLiteral("2026-10-05T09:00:00.000"));
  ASSERT_EQ(summaries.size(), 2);
  EXPECT_EQ(summaries.first().fullCode, QStringLiteral("ST-4821-K7QFM-2XD9P"));
  EXPECT_EQ(summaries.first().documentId, student_portal_code::documentId(QStringLiteral("ST-4821-K7QFM-2XD9P")));
  const Json &d = summaries.first().data;
  EXPECT_EQ(d.at("studentCode"), "ST-4821-K7QFM-2XD9P");
  EXPECT_EQ(d.at("gradeId"), "prep2");
  EXPECT_EQ(d.at("attendanceHistory").size(), 30u);
  EXPECT_EQ(d.at("attendanceHistory").front().at("date"), "2026-10-10");
  EXPECT_EQ(d.at("attendanceHistory").back().at("date"), "2026-09-11");
  EXPECT_EQ(d.at("grades").size(), 25u);
  EXPECT_EQ(d.at("grades").front().at("title"), "Q29");
  EXPECT_EQ(d.at("grades").back().at("title"), "Q5");
  EXPECT_EQ(d.at("grades").front().at("percent").get<double>(), 77.8);
  EXPECT_EQ(d.at("averageScorePercent").get<double>(), 77.8);
  EXPECT_EQ(d.at("groupRank"), 1);
  EXPECT_EQ(d.at("groupSize"), 2);
  EXPECT_EQ(d.at("teacherNote"), "keep going");
  EXPECT_EQ(d.at("updatedAt"), "2026-10-05T09:00:00.000");

  const Json &e = summaries.at(1).data;
  EXPECT_EQ(e.at("attendancePercent").get<double>(), 100.0);
  EXPECT_EQ(e.at("averageScorePercent").get<double>(), 0.0);
  EXPECT_EQ(e.at("presentCount"), 0);
  EXPECT_EQ(e.at("absentCount"), 0);
  EXPECT_EQ(e.at("totalSessions"), 0);
  EXPECT_TRUE(e.at("attendanceHistory").empty() && e.at("grades").empty());

  // A student without a secret has no full code yet: nothing is published at a short code.
  g.students[1].portalSecret.clear();
  EXPECT_EQ(student_portal_summary::build({g}, QString()).size(), 1);
}

class PortalPushTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    useBackend();
    TeacherGroupsService::resetForTesting();
    teacher_ =
        await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("t@mail.eg"), QStringLiteral("secret1"))).uid;
  }
  void TearDown() override {
    CloudRules::restrictForTesting({});
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    TeacherGroupsService::resetForTesting();
  }
  QString portalPath(const QString &fullCode) const {
    return QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals/") +
           student_portal_code::documentId(fullCode);
  }
  int storedPortals() const {
    return static_cast<int>(
        listAsOperator(QStringLiteral("teachers/") + teacher_ + QStringLiteral("/student_portals")).size());
  }
  static const StudentPortalPushOutcome &outcome() { return TeacherGroupsService::lastPushOutcome().value(); }
  QString teacher_;
};

TEST_P(PortalPushTest, WritesEverySummaryInBatchesAndKeepsWhatBookingsWrote) {
  const QList<TeacherGroup> groups = ledger_fixtures::manyStudents(401);
  const QString booked = groups.first().students.first().fullStudentCode();
  await(Cloud::documents()
            .doc(portalPath(booked))
            .set(Json{{"validUntil", "2026-11-01T00:00:00.000"},
                      {"lastBookingRef", "BK-1"},
                      {"teacherNote", "from the booking"}}));
  EXPECT_EQ(await(TeacherGroupsService::syncStudentsToTeacherApp(groups)), 401);
  EXPECT_EQ(storedPortals(), 401);
  EXPECT_EQ(outcome().state, StudentPortalPushOutcome::State::done);
  const Json kept = readAsOperator(portalPath(booked)).data;
  EXPECT_EQ(kept.at("validUntil"), "2026-11-01T00:00:00.000");
  EXPECT_EQ(kept.at("lastBookingRef"), "BK-1");
  EXPECT_EQ(kept.at("teacherNote"), "");
  EXPECT_EQ(kept.at("name"), "Student 0");
}

TEST_P(PortalPushTest, AFailedBatchEndsThePushIsToldAndTheNextSaveTriesAgain) {
  // A refused write fails its batch whole: where it sits shows the batches are 400 long.
  const struct {
    int refused, written;
  } cases[] = {{399, 0}, {400, 400}};
  for (const auto &c : cases) {
    const QString refusedName = QStringLiteral("Student %1").arg(c.refused);
    CloudRules::restrictForTesting([refusedName](const RuleRequest &r) {
      return !(r.newData && r.newData->is_object() && r.newData->value("name", Json()) == json::toStd(refusedName));
    });
    const QList<TeacherGroup> groups = ledger_fixtures::manyStudents(401);
    EXPECT_EQ(failureCode(TeacherGroupsService::syncStudentsToTeacherApp(groups)), QStringLiteral("permission-denied"));
    EXPECT_TRUE(outcome().failed());
    EXPECT_EQ(outcome().written, c.written);
    EXPECT_FALSE(outcome().notice().isEmpty());

    // A save starts the push itself and says nothing to its caller: the outcome tells.
    TeacherGroupsService::resetForTesting();
    runTask(TeacherGroupsService::saveGroups(groups));
    ASSERT_TRUE(eventually([] { return outcome().state != StudentPortalPushOutcome::State::none; }));
    EXPECT_TRUE(outcome().failed());
    CloudRules::restrictForTesting({});
    runTask(TeacherGroupsService::saveGroups(groups));
    ASSERT_TRUE(eventually([] { return outcome().state == StudentPortalPushOutcome::State::done; }));
    EXPECT_EQ(outcome().written, 401);
    EXPECT_TRUE(outcome().notice().isEmpty());
  }
}

TEST_P(PortalPushTest, QuickSavesEndWithTheLatestLedgerPublished) {
  GroupStudent s = student(QStringLiteral("st_1"), QStringLiteral("First"));
  s.portalSecret = QStringLiteral("K7QFM2XD9P");
  s.studentCode = QStringLiteral("ST-4821");
  for (const char *name : {"First", "Second", "Third"})
    runTask(TeacherGroupsService::saveGroups(
        {group(QStringLiteral("g"), {s.copyWith({.name = QString::fromLatin1(name)})})}));
  // The last push ends last: pushes run one at a time and an older one waiting is dropped.
  ASSERT_TRUE(eventually([&] {
    const DocumentSnapshot doc = readAsOperator(portalPath(s.fullStudentCode()));
    return doc.exists && doc.data.value("name", Json()) == "Third" &&
           outcome().state == StudentPortalPushOutcome::State::done;
  }));
  runTask(TeacherGroupsService::syncStudentsToTeacherApp(
      {group(QStringLiteral("g"), {s.copyWith({.name = QStringLiteral("Direct")})})}));
  EXPECT_EQ(readAsOperator(portalPath(s.fullStudentCode())).data.at("name"), "Direct");
}

// Only the signed-in teacher publishes, and only under its own account.
TEST_P(PortalPushTest, NobodyButTheTeacherWritesItsSummaries) {
  const QList<TeacherGroup> groups = ledger_fixtures::manyStudents(2);
  const QString code = groups.first().students.first().fullStudentCode();
  EXPECT_EQ(await(TeacherGroupsService::syncStudentsToTeacherApp(groups)), 2);
  const QString other =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("o@mail.eg"), QStringLiteral("secret1"))).uid;
  const Json forged{{"name", "Forged"}, {"teacherNote", "pay here"}};
  enum class Who { signedOut, another, guest };
  const struct {
    const char *name;
    Who who;
  } actors[] = {{"signed out", Who::signedOut}, {"another account", Who::another}, {"a guest", Who::guest}};
  for (const auto &a : actors) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    if (a.who == Who::another)
      await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("o@mail.eg"), QStringLiteral("secret1")));
    if (a.who == Who::guest) await(Cloud::auth().signInAnonymously());
    // The write the push makes, aimed at the teacher's summary.
    EXPECT_EQ(failureCode([&]() -> QCoro::Task<> {
                WriteBatch batch = Cloud::documents().batch();
                batch.set(Cloud::documents().doc(portalPath(code)), forged, SetOptions::withMerge());
                co_await batch.commit();
              }()),
              QStringLiteral("permission-denied"))
        << a.name;
    EXPECT_EQ(failureCode(Cloud::documents().doc(portalPath(code)).remove()), QStringLiteral("permission-denied"))
        << a.name;
    // Their own push writes nothing of the teacher's (and a guest's or nobody's writes nothing).
    const int written = await(TeacherGroupsService::syncStudentsToTeacherApp(groups));
    EXPECT_EQ(written, a.who == Who::another ? 2 : 0) << a.name;
    EXPECT_EQ(outcome().state, a.who == Who::another ? StudentPortalPushOutcome::State::done
                                                     : StudentPortalPushOutcome::State::signedOut);
  }
  EXPECT_EQ(readAsOperator(portalPath(code)).data.at("name"), "Student 0");
  EXPECT_EQ(storedPortals(), 2);
  EXPECT_EQ(listAsOperator(QStringLiteral("teachers/") + other + QStringLiteral("/student_portals")).size(), 2);
}

// A drawn code is new to the ledger and to every summary the teacher has published (codes that
// bookings issued too).
TEST_P(PortalPushTest, DrawnCodesAvoidTheLedgerAndThePublishedSummaries) {
  TeacherGroup crowded = group(QStringLiteral("g"));
  for (int n = 1000; n <= 9997; ++n) {
    GroupStudent s;
    s.id = QString::number(n);
    s.studentCode = QStringLiteral("ST-%1").arg(n);
    crowded.students.append(s);
  }
  const QString issued = QStringLiteral("ST-9998-K7QFM-2XD9P");
  await(Cloud::documents()
            .doc(portalPath(issued))
            .set(Json{{"studentCode", json::toStd(issued)}, {"validUntil", "2026-11-01T00:00:00.000"}}));
  const QString drawn = await(group_student_codes::drawUniqueCode({crowded}));
  EXPECT_TRUE(student_portal_code::isFull(drawn)) << drawn.toStdString();
  EXPECT_EQ(student_portal_code::shortCode(drawn), QStringLiteral("ST-9999"));

  GroupStudent last;
  last.id = QStringLiteral("last");
  last.studentCode = QStringLiteral("ST-9999");
  crowded.students.append(last);
  // Caught inside a coroutine: a task that ends in an exception never ends the test's wait.
  const bool refused = runTask([](QList<TeacherGroup> groups) -> QCoro::Task<bool> {
    try {
      co_await group_student_codes::drawUniqueCode(std::move(groups));
    } catch (const std::runtime_error &) {
      co_return true;
    }
    co_return false;
  }({crowded}));
  EXPECT_TRUE(refused);
}

// The round trip a parent sees: the teacher's save publishes, and the parent hub, in another
// account, opens the child's summary by the teacher and the full code on the child's card.
TEST_P(PortalPushTest, AParentReadsTheSummaryTheTeachersSavePublished) {
  seedDocument(QStringLiteral("teachers/") + teacher_, Json{{"displayName", "Ahmed"}});
  GroupStudent omar = student(QStringLiteral("st_1"), QStringLiteral("Omar"), {"present", "absent"});
  runTask(TeacherGroupsService::saveGroups({group(QStringLiteral("g"), {omar})}));
  ASSERT_TRUE(eventually([] { return outcome().state == StudentPortalPushOutcome::State::done; }));
  const GroupStudent stored = TeacherGroupsService::readLedger().groups.first().students.first();
  ASSERT_TRUE(student_portal_code::isFull(stored.fullStudentCode()));

  await(Cloud::auth().signOut());
  await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("parent@mail.eg"), QStringLiteral("secret1")));
  const ChildPortalSnapshot seen = runTask(ParentFollowUp::fetchChildSnapshot({teacher_, stored.fullStudentCode()}));
  ASSERT_TRUE(seen.portal) << seen.errorText.toStdString();
  EXPECT_EQ(seen.portal->at("name"), "Omar");
  EXPECT_EQ(seen.portal->at("absentCount"), 1);
  // The short code alone, as a sweep would try it, opens nothing.
  EXPECT_FALSE(runTask(ParentFollowUp::fetchChildSnapshot({teacher_, stored.effectiveStudentCode()})).portal);
}

ON_EVERY_CLOUD_BACKEND(PortalPushTest);
}  // namespace
