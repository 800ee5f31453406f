// Linked children: the stored list, the slug and code a parent types, the snapshot read from
// the teacher's portal with its lookup rules, and the alerts for a new absence or grade.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <functional>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "students/parent_follow_up.h"
#include "students/student_portal_code.h"
#include "support/cloud_outcome.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

namespace {
const QString kRefs = QStringLiteral("parent_linked_children_v1");
const QString kFullCode = QStringLiteral("ST-4821-K7QFM-2XD9P");
QString portalPath(const QString &teacher, const QString &fullCode) {
  return QStringLiteral("teachers/") + teacher + QStringLiteral("/student_portals/") +
         student_portal_code::documentId(fullCode);
}

class ParentFollowUpTest : public PlatformTest {
 protected:
  void SetUp() override { Clock::setFixedNowForTesting(QDateTime(QDate(2026, 10, 5), QTime(9, 0))); }
  void TearDown() override {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    Clock::resetForTesting();
  }
  static void seedTeacher() {
    seedDocument(QStringLiteral("teachers/t1"),
                 Json{{"appSlug", "mr-ahmed"},
                      {"displayName", " Ahmed "},
                      {"phone", "010 1234 5678"},
                      {"appConfig", {{"themeColor", "#7C3AED"}, {"appName", " Ahmed Academy "}}}});
  }
  static void seedPortal(const Json &portal) { seedDocument(portalPath(QStringLiteral("t1"), kFullCode), portal); }
  static ChildPortalSnapshot fetch(const QString &slug, const QString &code) {
    return runTask(ParentFollowUp::fetchChildSnapshot({slug, code}));
  }
};

TEST_F(ParentFollowUpTest, TypedSlugsAndCodesNormalise) {
  const struct {
    const char *typed, *slug;
  } slugs[] = {{"mr-english", "mr-english"},
               {" /mr-english/ ", "mr-english"},
               {"https://web.example/t/mr-english?sc=ST-1", "mr-english"},
               {"web.example/t/mr-english", "mr-english"},
               {"https://web.example/app/mr-english/extra", "mr-english"},
               {"https://web.example/teachers/mr-english", "mr-english"},
               {"   ", ""}};
  for (const auto &s : slugs) EXPECT_EQ(ParentFollowUp::extractSlug(QString::fromUtf8(s.typed)), s.slug) << s.typed;
  const struct {
    const char *typed, *code;
  } codes[] = {{"st 4821", "ST-4821"},
               {"ST-4821", "ST-4821"},
               {"4821", "ST-4821"},
               {" st4821 ", "ST-4821"},
               {"", ""},
               {"st 4821 k7qfm 2xd9p", "ST-4821-K7QFM-2XD9P"},
               {"ST4821K7QFM2XD9P", "ST-4821-K7QFM-2XD9P"},
               {"st-4821-k7qfm2xd9p", "ST-4821-K7QFM-2XD9P"},
               {"ST-4821-K7QFM-2XD9O", "ST-4821-K7QFM-2XD90"},              // an O read as a zero
               {"ST-4821-K7QFM-2XD9", "ST-4821-K7QFM-2XD9"},                // one letter short: no full code
               {"ST-4821-K7QFM-2XD9U", "ST-4821-K7QFM-2XD9U"},              // a letter outside the secret's
               {"٤٨٢١", "ST-4821"},                                         // Arabic-Indic digits
               {"st ۴۸۲۱ k7qfm ۲xd۹p", "ST-4821-K7QFM-2XD9P"},              // Persian digits in a full code
               {"\u200FST-7692-K7QFM-2XD9P\u200F", "ST-7692-K7QFM-2XD9P"},  // marks an Arabic chat adds
               {"\u200FST\u20117692\u200F", "ST-7692"}};                    // a short code: prefixed once
  for (const auto &c : codes)
    EXPECT_EQ(ParentFollowUp::normalizeStudentCode(QString::fromUtf8(c.typed)), c.code) << c.typed;
  EXPECT_TRUE(student_portal_code::isFull(kFullCode));
  EXPECT_FALSE(student_portal_code::isFull(QStringLiteral("ST-4821-K7QFM-2XD9")));
  EXPECT_EQ(student_portal_code::shortCode(kFullCode), "ST-4821");
  // New secrets are of the full code's form, and the id is the derived one.
  const QString secret = student_portal_code::newSecret();
  EXPECT_NE(secret, student_portal_code::newSecret());
  const QString issued = student_portal_code::fullCode(QStringLiteral("ST-0007"), secret);
  EXPECT_TRUE(student_portal_code::isFull(issued)) << issued.toStdString();
  EXPECT_EQ(ParentFollowUp::normalizeStudentCode(issued.toLower()), issued);
  EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(student_portal_code::documentIdPattern()))
                  .match(student_portal_code::documentId(issued))
                  .hasMatch());
  const struct {
    const char *phone, *wa;
  } phones[] = {{"010 1234 5678", "201012345678"}, {"+20 101 234 5678", "201012345678"}, {"0101234567", "0101234567"}};
  for (const auto &p : phones) EXPECT_EQ(ParentFollowUp::cleanPhoneForWa(QString::fromUtf8(p.phone)), p.wa) << p.phone;
  EXPECT_EQ(ParentFollowUp::parseHexColor(QStringLiteral(" #7c3aed ")), QColor(0x7C, 0x3A, 0xED));
  EXPECT_EQ(ParentFollowUp::parseHexColor(QStringLiteral("blue")), QColor(0x0B, 0x2C, 0x59));
}

TEST_F(ParentFollowUpTest, StoredListSkipsBadEntriesKeepsAnUnreadableListAsideAndFallsBackToTheAcademy) {
  Preferences::setString(
      kRefs,
      QStringLiteral(
          R"([{"teacherSlug":"a","studentCode":"ST-1"},7,{"teacherSlug":"","studentCode":"ST-2"},{"teacherSlug":"b","studentCode":"ST-3"}])"));
  EXPECT_EQ(ParentFollowUp::loadRefs(), (QList<LinkedChildRef>{{"a", "ST-1"}, {"b", "ST-3"}}));
  // The entries that are no child went aside with the whole list; the children read stay.
  EXPECT_TRUE(Preferences::getString(preference_aside::asideKey(kRefs), QString()).contains(QStringLiteral("ST-2")));
  EXPECT_EQ(ParentFollowUp::loadRefs(), (QList<LinkedChildRef>{{"a", "ST-1"}, {"b", "ST-3"}}));

  Preferences::setString(kRefs, QStringLiteral("{oops"));
  Preferences::setString(QStringLiteral("academy_portal_teacher_slug_v1"), QStringLiteral(" mr-ahmed "));
  Preferences::setString(QStringLiteral("academy_portal_student_code_v1"), QStringLiteral("st 4821"));
  EXPECT_EQ(ParentFollowUp::loadRefs(), (QList<LinkedChildRef>{{"mr-ahmed", "ST-4821"}}));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(kRefs) + QStringLiteral(".2"), QString()), "{oops")
      << "a later damaged list is kept beside the first";
  EXPECT_EQ(ParentFollowUp::loadRefs().size(), 1);  // saved as the list

  // Linking again (another case of the slug) moves the child to the top, no second card.
  QList<LinkedChildRef> refs = ParentFollowUp::link({"b", "ST-3"}, ParentFollowUp::loadRefs());
  refs = ParentFollowUp::link({"MR-AHMED", "ST-4821"}, refs);
  EXPECT_EQ(refs, (QList<LinkedChildRef>{{"MR-AHMED", "ST-4821"}, {"b", "ST-3"}}));
  EXPECT_EQ(ParentFollowUp::loadRefs(), refs);
  EXPECT_EQ(ParentFollowUp::remove({"b", "ST-3"}, refs), (QList<LinkedChildRef>{{"MR-AHMED", "ST-4821"}}));
}

TEST_F(ParentFollowUpTest, SnapshotFindsTheTeacherBySlugOrIdAndExplainsWhatIsMissing) {
  seedTeacher();
  seedPortal(Json{{"name", "Omar"}, {"absentCount", 0}});
  const ChildPortalSnapshot bySlug = fetch(QStringLiteral("MR-Ahmed"), QStringLiteral("st4821 k7qfm 2xd9p"));
  ASSERT_TRUE(bySlug.portal);
  EXPECT_EQ(bySlug.teacherName, "Ahmed Academy");
  EXPECT_EQ(bySlug.teacherWhatsapp, "010 1234 5678");
  EXPECT_EQ(bySlug.brandColor, QColor(0x7C, 0x3A, 0xED));
  EXPECT_TRUE(fetch(QStringLiteral("t1"), kFullCode).portal);

  const ChildPortalSnapshot noTeacher = fetch(QStringLiteral("nobody"), kFullCode);
  EXPECT_FALSE(noTeacher.portal);
  EXPECT_EQ(noTeacher.errorText, QStringLiteral(u"لم يتم العثور على معلم بهذا الكود (nobody)."));
  EXPECT_EQ(noTeacher.brandColor, QColor(0x0B, 0x2C, 0x59));
  // A slug that would reach another path names nobody.
  EXPECT_FALSE(fetch(QStringLiteral("t1/student_portals"), kFullCode).portal);
  const ChildPortalSnapshot noChild = fetch(QStringLiteral("mr-ahmed"), QStringLiteral("ST-9999-K7QFM-2XD9P"));
  EXPECT_EQ(
      noChild.errorText,
      QStringLiteral(
          u"لم يُعثر على كود الطالب (ST-9999-K7QFM-2XD9P) لدى Ahmed Academy — تأكد من الكود ومزامنة المعلم لطلابه."));
  // The short code alone opens nothing, and says what to type instead; nothing is read.
  const ChildPortalSnapshot shortOnly = fetch(QStringLiteral("mr-ahmed"), QStringLiteral("ST-4821"));
  EXPECT_FALSE(shortOnly.portal);
  EXPECT_TRUE(shortOnly.errorText.contains(QStringLiteral(u"الكود الكامل"))) << shortOnly.errorText.toStdString();
}

class ParentPortalAttacksTest : public ParentFollowUpTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    ParentFollowUpTest::SetUp();
    useBackend();
  }
};

// The attacks a sweep of the codes would make, by a signed-out client, another account, a
// guest's anonymous account and the teacher itself, and the paths that must keep working, on
// every backend.
TEST_P(ParentPortalAttacksTest, PortalsOpenOnlyByTheFullCodesDerivedIdAndNoSweepFindsThem) {
  seedTeacher();
  seedPortal(Json{{"name", "Omar"}});
  seedDocument(QStringLiteral("teachers/t1/student_portals/ST-4821"), Json{{"name", "Omar, written by an older copy"}});
  const QString teacher =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("t@mail.eg"), QStringLiteral("secret1"))).uid;
  const QString theirs =
      await(Cloud::auth().createUserWithEmailAndPassword(QStringLiteral("parent@mail.eg"), QStringLiteral("secret1")))
          .uid;
  await(Cloud::auth().signOut());
  auto portals = [](const QString &uid) {
    return Cloud::documents().collection(QStringLiteral("teachers/") + uid + QStringLiteral("/student_portals"));
  };
  const QString derived = student_portal_code::documentId(kFullCode);
  const QString other = student_portal_code::documentId(QStringLiteral("ST-0001-AAAAA-AAAAA"));
  enum class Who { signedOut, another, anonymous, teacher };
  // Built outside the coroutines: g++ 12 mishandles braced initialisers inside them.
  const Json summary{{"name", "Written"}};
  const QString denied = QStringLiteral("permission-denied");
  const struct {
    const char *name;
    Who who;
    std::function<QCoro::Task<>()> act;
    QString expected;
  } cases[] = {
      {"signed out reads by the full code",
       Who::signedOut,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc(derived).get(); },
       {}},
      {"signed out lists the portals", Who::signedOut, [&]() -> QCoro::Task<> { co_await portals("t1").get(); },
       denied},
      {"signed out looks one up by name", Who::signedOut,
       [&]() -> QCoro::Task<> { co_await portals("t1").where(QStringLiteral("name"), WhereOp::equal, "Omar").get(); },
       denied},
      {"signed out reads a short-code id", Who::signedOut,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc("ST-4821").get(); }, denied},
      {"another account reads a short-code id", Who::another,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc("ST-4821").get(); }, denied},
      {"another account rewrites a portal", Who::another,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc(derived).set(summary, SetOptions::withMerge()); }, denied},
      {"another account plants a portal", Who::another,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc(other).set(summary); }, denied},
      {"another account removes a portal", Who::another,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc(derived).remove(); }, denied},
      {"signed out writes a portal", Who::signedOut,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc(derived).set(summary); }, denied},
      {"the teacher writes a short-code id", Who::teacher,
       [&]() -> QCoro::Task<> { co_await portals(teacher).doc("ST-0002").set(summary); }, denied},
      {"the teacher writes a derived id",
       Who::teacher,
       [&]() -> QCoro::Task<> { co_await portals(teacher).doc(derived).set(summary); },
       {}},
      {"the teacher lists its portals", Who::teacher, [&]() -> QCoro::Task<> { co_await portals(teacher).get(); }, {}},
      {"the teacher reads another teacher's short-code id", Who::teacher,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc("ST-4821").get(); }, denied},
      {"the teacher removes its portal",
       Who::teacher,
       [&]() -> QCoro::Task<> { co_await portals(teacher).doc(derived).remove(); },
       {}},
      {"a guest's account lists the portals", Who::anonymous, [&]() -> QCoro::Task<> { co_await portals("t1").get(); },
       denied},
      {"a guest's account reads a short-code id", Who::anonymous,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc("ST-4821").get(); }, denied},
      {"a guest's account plants a portal", Who::anonymous,
       [&]() -> QCoro::Task<> { co_await portals("t1").doc(other).set(summary); }, denied},
      {"a guest's account removes a portal", Who::anonymous,
       [&]() -> QCoro::Task<> { co_await portals(teacher).doc(derived).remove(); }, denied},
  };
  for (const auto &c : cases) {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    if (c.who == Who::teacher)
      await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("t@mail.eg"), QStringLiteral("secret1")));
    if (c.who == Who::another)
      await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("parent@mail.eg"), QStringLiteral("secret1")));
    if (c.who == Who::anonymous) await(Cloud::auth().signInAnonymously());
    EXPECT_EQ(failureCode(c.act()), c.expected) << c.name;
  }
  EXPECT_FALSE(theirs.isEmpty());
}

ON_EVERY_CLOUD_BACKEND(ParentPortalAttacksTest);

// Wrong ids are also slowed down on this machine: five misses a minute per caller; then even
// the right code waits, and after the minute it reads again.
TEST_F(ParentFollowUpTest, MissedPortalIdsAreSlowedDownOnThisMachine) {
  seedTeacher();
  seedPortal(Json{{"name", "Omar"}});
  auto portals = [](const QString &uid) {
    return Cloud::documents().collection(QStringLiteral("teachers/") + uid + QStringLiteral("/student_portals"));
  };
  for (int i = 1; i <= 5; ++i) {
    const QString guess = student_portal_code::documentId(QStringLiteral("ST-000%1-AAAAA-AAAAA").arg(i));
    EXPECT_FALSE(await(portals("t1").doc(guess).get()).exists) << i;
  }
  const ChildPortalSnapshot slowed = fetch(QStringLiteral("mr-ahmed"), kFullCode);
  EXPECT_FALSE(slowed.portal);
  EXPECT_TRUE(slowed.throttled);
  EXPECT_EQ(slowed.errorText, QStringLiteral(u"محاولات كثيرة بأكواد غير صحيحة — انتظر دقيقة ثم حاول مرة أخرى."));
  Clock::setFixedNowForTesting(Clock::now().addSecs(61));
  EXPECT_TRUE(fetch(QStringLiteral("mr-ahmed"), kFullCode).portal);
}

TEST_F(ParentFollowUpTest, AlertsMarkANewAbsenceOrGradeOnce) {
  auto portal = [](int absent, const char *lastAbsent, int grades) {
    Json history = Json::array();
    if (*lastAbsent) history.push_back(Json{{"date", lastAbsent}, {"status", "absent"}});
    return Json{{"absentCount", absent},
                {"attendanceHistory", history},
                {"grades", Json(std::vector<Json>(grades, Json::object()))}};
  };
  const QString absence = QStringLiteral(u"تنبيه غياب جديد");
  const QString grade = QStringLiteral(u"درجة جديدة");
  const struct {
    const char *name;
    Json portal;
    QString label;
  } steps[] = {
      {"first load", portal(1, "2026-10-01", 3), QString()},
      {"unchanged", portal(1, "2026-10-01", 3), QString()},
      {"new grade", portal(1, "2026-10-01", 4), grade},
      {"seen once", portal(1, "2026-10-01", 4), QString()},
      {"absence and grade together", portal(2, "2026-10-03", 5), absence},
      {"the grade was absorbed", portal(2, "2026-10-03", 5), QString()},
      {"new date with fewer absences", portal(1, "2026-10-04", 5), absence},
      {"a count that is not a number", Json{{"absentCount", "x"}}, QString()},
      {"state left as it was", portal(1, "2026-10-04", 5), QString()},
  };
  QStringList recorded;
  ParentFollowUp::setActionRecorder([&](const QString &action) { recorded << action; });
  for (const auto &s : steps) {
    EXPECT_EQ(ParentFollowUp::checkAndNotifyChanges(s.portal, QStringLiteral("ST-1"), QStringLiteral("t1")), s.label)
        << s.name;
  }
  ParentFollowUp::setActionRecorder({});
  EXPECT_EQ(recorded, (QStringList{"grade_alert_triggered", "absence_alert_triggered", "absence_alert_triggered"}));
}
}  // namespace
