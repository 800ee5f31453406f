// The moderation keys: normalised teacher names, the actor's candidate keys, target keys and
// the two block tests answered from memory.
#include "community/teacher_key.h"
#include "community_fixture.h"
#include "platform/core/preferences.h"
#include "teacher_accounts/teacher_submission_service.h"

namespace {

TEST(TeacherKeyTest, NamesFoldToOneKey) {
  const struct {
    const char16_t *input;
    const char16_t *key;
  } cases[] = {
      {u"مستر  سامي عبد الرحيم", u"سامي عبدالرحيم"},
      {u"أ. عبد الرحمن أبو زيد", u"عبدالرحمن ابوزيد"},
      {u"Mr. Karim ٢٠٢٤", u"karim 2024"},
      {u"سَامِي", u"سامي"},
      {u"د/ كريم نور الدين", u"كريم نور الدين"},
      {u"الأستاذة منى", u"ه مني"},
      {u"Mrs Smith", u"s smith"},
      {u"ميسرة", u"ره"},
      {u"أ كريم", u"ا كريم"},
      {u"", u""},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(community::normalizeTeacherKey(QString::fromUtf16(c.input)), QString::fromUtf16(c.key))
        << QString::fromUtf16(c.input).toStdString();
  }
  EXPECT_EQ(community::sanitizeId(QStringLiteral(" a/b..c ")), QStringLiteral("a_b_c"));
}

TEST_F(CommunityTest, TheActorIsWhoeverIsSignedInOrThisDevice) {
  const QString device = TeacherSubmissionService::getDeviceId();
  ActorIdentity student = TeacherModerationService::getCurrentActorIdentity();
  EXPECT_EQ(student.actorName, QStringLiteral(u"طالب بالمكتبة"));
  EXPECT_EQ(student.actorRole, QStringLiteral("student"));
  EXPECT_EQ(student.allCandidateKeys(), QStringList{QStringLiteral("dev_") + device});

  Preferences::setString(QStringLiteral("cached_student_name"), QStringLiteral("  Huda "));
  EXPECT_EQ(TeacherModerationService::getCurrentActorIdentity().actorName, QStringLiteral("Huda"));

  const QString uid = signIn(QStringLiteral("mona@school.eg"), QStringLiteral(u"أ/ منى"));
  const ActorIdentity teacher = TeacherModerationService::getCurrentActorIdentity();
  EXPECT_EQ(teacher.actorRole, QStringLiteral("teacher"));
  EXPECT_EQ(teacher.actorKey, QStringLiteral("uid_") + uid);
  EXPECT_EQ(teacher.allCandidateKeys(),
            (QStringList{QStringLiteral("uid_") + uid, QStringLiteral("dev_") + device, QStringLiteral(u"tkey_مني")}));
}

TEST_F(CommunityTest, TargetKeysFollowTheBestKnownIdentity) {
  const struct {
    CommunityUserRef target;
    QString key;
  } cases[] = {
      {{QStringLiteral("Sara"), QStringLiteral("student"), QStringLiteral(" u1 "), QStringLiteral("d1"), {}, {}},
       QStringLiteral("uid_u1")},
      {{QStringLiteral("Sara"), QStringLiteral("student"), {}, QStringLiteral("d1"), {}, {}}, QStringLiteral("dev_d1")},
      {{QStringLiteral(u"أ/ كريم"), QStringLiteral("teacher"), {}, {}, {}, QStringLiteral(u"مستر كريم")},
       QStringLiteral(u"tkey_كريم")},
      {{QStringLiteral(u"أ/ كريم"), QStringLiteral("teacher"), {}, {}, {}, {}}, QStringLiteral(u"tkey_كريم")},
      {{QStringLiteral("Sara"), QStringLiteral("student"), {}, {}, {}, {}}, QStringLiteral("name_student_sara")},
      {{QStringLiteral(" "), QStringLiteral("parent"), {}, {}, {}, {}}, QStringLiteral("name_parent_user")},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TeacherModerationService::buildTargetKey(c.target), c.key) << c.key.toStdString();
}

TEST_F(CommunityTest, MyBlocksHideAUserUnderEveryIdentitySeen) {
  BlockedUserEntry byDevice;
  byDevice.blockedKey = QStringLiteral("uid_u1");
  byDevice.blockedUid = QStringLiteral("u1");
  byDevice.blockedDeviceId = QStringLiteral("dev_d1");
  byDevice.blockedName = QStringLiteral("Sara");
  BlockedUserEntry teacher;
  teacher.blockedKey = QStringLiteral(u"tkey_كريم");
  teacher.blockedTeacherKey = QStringLiteral(u"كريم");
  teacher.blockedName = QStringLiteral(u"كريم");
  teacher.blockedRole = QStringLiteral("teacher");
  BlockedUserEntry byName;
  byName.blockedKey = QStringLiteral("name_parent_huda");
  byName.blockedName = QStringLiteral("Huda");
  byName.blockedRole = QStringLiteral("parent");
  TeacherModerationService::applyMyBlocks({byDevice, teacher, byName});

  const struct {
    CommunityUserRef user;
    bool blocked;
  } cases[] = {
      {{{}, {}, {}, {}, QStringLiteral("uid_u1"), {}}, true},                             // actor key
      {{{}, {}, QStringLiteral("u1"), {}, {}, {}}, true},                                 // user id
      {{{}, {}, {}, QStringLiteral("dev_d1"), {}, {}}, true},                             // device id
      {{{}, QStringLiteral("teacher"), {}, {}, {}, QStringLiteral(u"مستر كريم")}, true},  // teacher key
      {{QStringLiteral(u"أ/ كريم"), QStringLiteral("teacher"), QStringLiteral("u9"), {}, {}, {}},
       true},  // teacher name
      {{QStringLiteral("Sara"), QStringLiteral("student"), QStringLiteral("u2"), {}, {}, {}},
       false},                                                                     // a name with another id
      {{QStringLiteral("Huda"), QStringLiteral("parent"), {}, {}, {}, {}}, true},  // name only, no ids
      {{QStringLiteral("Huda"), {}, {}, {}, {}, {}}, true},                        // name only, no role
      {{QStringLiteral("Huda"), QStringLiteral("parent"), {}, QStringLiteral("dev_x"), {}, {}}, false},
      {{{}, {}, {}, {}, {}, {}}, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TeacherModerationService::isUserBlockedByMe(c.user), c.blocked)
        << c.user.name.toStdString() << "|" << c.user.uid.toStdString() << "|" << c.user.actorKey.toStdString();
  TeacherModerationService::applyMyBlocks({});
  EXPECT_FALSE(TeacherModerationService::isUserBlockedByMe({{}, {}, QStringLiteral("u1"), {}, {}, {}}));
}

TEST_F(CommunityTest, BlockedByATeacherIsAnsweredFromMemoryButNeverAgainstOneself) {
  const QString me = signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  TeacherModerationService::blockedByTeacherUidsNotifier().set({QStringLiteral("t1"), me});
  TeacherModerationService::blockedByTeacherKeysNotifier().set({QStringLiteral(u"كريم")});
  const struct {
    QString key, name, uid;
    bool blocked;
  } cases[] = {
      {{}, {}, QStringLiteral("t1"), true},
      {QStringLiteral(u"مستر كريم"), {}, {}, true},
      {{}, QStringLiteral(u"أ/ كريم"), {}, true},
      {{}, {}, me, false},
      {QStringLiteral("other"), QStringLiteral("Other"), QStringLiteral("t2"), false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TeacherModerationService::isMeBlockedByTeacherSync(c.key, c.name, c.uid), c.blocked)
        << c.uid.toStdString();
}

TEST_F(CommunityTest, ABlockEntryRoundTripsAndFillsWhatIsMissing) {
  BlockedUserEntry e;
  e.blockedKey = QStringLiteral("uid_u1");
  e.blockedUid = QStringLiteral("u1");
  e.teacherUid = QStringLiteral("t/1");
  e.createdAt = QDateTime(QDate(2026, 3, 7), QTime(8, 30));
  const BlockedUserEntry back = BlockedUserEntry::fromMap(e.toMap());
  EXPECT_EQ(back, e);
  EXPECT_EQ(e.docId(), QStringLiteral("t_1__uid_u1"));
  EXPECT_EQ(e.toMap().size(), 11u);
  const BlockedUserEntry old = BlockedUserEntry::fromMap(Json{{"blockedKey", 5}});
  EXPECT_EQ(old.blockedKey, QStringLiteral("5"));
  EXPECT_EQ(old.blockedName, QStringLiteral(u"مستخدم"));
  EXPECT_EQ(old.blockedRole, QStringLiteral("student"));
  EXPECT_TRUE(old.createdAt.isValid());
}

}  // namespace
