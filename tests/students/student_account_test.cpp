// The student's identity: the profile map, the device cache, the quick profile and the cloud
// account mirrored to its students document, through the service's public operations.
#include <gtest/gtest.h>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "students/student_auth_service.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

namespace {
const QString kCache = QStringLiteral("student_profile_cache_v1");

GradeOption option(const QString &id) {
  for (const GradeOption &o : allGradeOptions()) {
    if (o.gradeId == id) return o;
  }
  return {};
}

class StudentAccountTest : public PlatformTest {
 protected:
  void SetUp() override {
    StudentAuthService::resetForTesting();
    GradePreferenceService::resetForTesting();
    UserRoleService::resetForTesting();
    Clock::setFixedNowForTesting(QDateTime(QDate(2026, 10, 5), QTime(9, 30)));
  }
  void TearDown() override {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
    Clock::resetForTesting();
  }
  static std::optional<StudentProfile> current() { return StudentAuthService::currentStudentNotifier().value(); }
};

TEST_F(StudentAccountTest, ProfileMapReadsLenientlyAndRoundTrips) {
  // A blank name, an unknown grade and nothing else but a uid.
  const StudentProfile sparse =
      StudentProfile::fromMap(Json{{"uid", " u1 "}, {"displayName", "  "}, {"gradeId", "zz"}});
  EXPECT_EQ(sparse.uid, "u1");
  EXPECT_EQ(sparse.displayName, QStringLiteral(u"طالب Tarnavelo"));
  EXPECT_EQ(sparse.gradeId, "s3");  // no preferred grade yet: the first option
  EXPECT_EQ(sparse.gradeTitle, option("s3").gradeTitle);
  EXPECT_FALSE(sparse.isCloudAccount);
  EXPECT_EQ(sparse.createdAt, Clock::now());
  runTask(GradePreferenceService::setGrade(option("m2")));
  EXPECT_EQ(StudentProfile::fromMap(Json{{"gradeId", 7}}).gradeId, "m2");
  // Only the boolean true makes a cloud account.
  EXPECT_FALSE(StudentProfile::fromMap(Json{{"isCloudAccount", "true"}}).isCloudAccount);

  StudentProfile full = sparse;
  full.email = QStringLiteral("a@b.eg");
  full.governorate = QStringLiteral(u"الجيزة");
  full.linkedTeacherSlug = QStringLiteral("mr-ahmed");
  full.linkedStudentCode = QStringLiteral("ST-4821");
  full.isCloudAccount = true;
  const Json map = full.toMap();
  QStringList keys;
  for (auto it = map.begin(); it != map.end(); ++it) keys << QString::fromStdString(it.key());
  EXPECT_EQ(keys, (QStringList{"uid", "displayName", "email", "photoUrl", "gradeId", "gradeTitle", "governorate",
                               "parentPhone", "linkedTeacherSlug", "linkedStudentCode", "isCloudAccount", "createdAt",
                               "updatedAt"}));
  EXPECT_EQ(StudentProfile::fromMap(map), full);
  EXPECT_EQ(full.copyWith({}), full);
}

TEST_F(StudentAccountTest, QuickProfileKeepsItsIdentityAndAnUnreadableCacheIsKeptAside) {
  const StudentProfile first = runTask(
      StudentAuthService::saveQuickStudentProfile(option("p5"), QStringLiteral(u" منى "), QStringLiteral(u"أسوان")));
  EXPECT_TRUE(first.uid.startsWith("local_"));
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 10, 6), QTime(8, 0)));
  const StudentProfile second =
      runTask(StudentAuthService::saveQuickStudentProfile(option("m1"), QStringLiteral(u"منى علي")));
  EXPECT_EQ(second.uid, first.uid);
  EXPECT_EQ(second.createdAt, first.createdAt);
  EXPECT_EQ(second.governorate, QStringLiteral(u"أسوان"));  // blank keeps the old value
  EXPECT_EQ(GradePreferenceService::currentGradeNotifier().value()->gradeId, "m1");
  EXPECT_TRUE(runTask(StudentAuthService::deleteStudentAccount()));  // a local profile is just forgotten
  EXPECT_FALSE(current());
  EXPECT_FALSE(Preferences::containsKey(kCache));

  Preferences::setString(kCache, QStringLiteral("{not json"));
  runTask(StudentAuthService::init());
  EXPECT_FALSE(current());
  EXPECT_FALSE(Preferences::containsKey(kCache));
  EXPECT_EQ(Preferences::getString(preference_aside::asideKey(kCache), QString()), "{not json");
  // The next start no longer trips on it.
  runTask(StudentAuthService::init());
  EXPECT_FALSE(current());
}

TEST_F(StudentAccountTest, TeacherDeviceKeepsTheCacheUnloaded) {
  runTask(StudentAuthService::saveQuickStudentProfile(option("p5"), QStringLiteral("Ali")));
  StudentAuthService::resetForTesting();
  runTask(UserRoleService::setRole(UserRole::teacher));
  runTask(StudentAuthService::init());
  EXPECT_FALSE(current());
  EXPECT_TRUE(Preferences::containsKey(kCache));
}

TEST_F(StudentAccountTest, LinkAndGradeUpdatesChangeOnlyWhatIsGiven) {
  runTask(StudentAuthService::updateLinkedTeacher(QStringLiteral("mr-ahmed"), QStringLiteral("ST-1")));
  EXPECT_FALSE(current());  // no profile: nothing happens
  runTask(StudentAuthService::saveQuickStudentProfile(option("p5"), QStringLiteral("Ali")));
  const struct {
    const char *slug, *code;
  } blanks[] = {{" ", "ST-1"}, {"mr-ahmed", ""}};
  for (const auto &b : blanks) {
    runTask(StudentAuthService::updateLinkedTeacher(QString::fromUtf8(b.slug), QString::fromUtf8(b.code)));
    EXPECT_TRUE(current()->linkedTeacherSlug.isEmpty()) << b.slug;
  }
  runTask(StudentAuthService::updateLinkedTeacher(QStringLiteral(" mr-ahmed "), QStringLiteral("ST-4821")));
  runTask(StudentAuthService::updateStudentGrade(option("s2")));
  StudentAuthService::resetForTesting();
  runTask(StudentAuthService::init());
  ASSERT_TRUE(current());
  EXPECT_EQ(current()->linkedTeacherSlug, "mr-ahmed");
  EXPECT_EQ(current()->linkedStudentCode, "ST-4821");
  EXPECT_EQ(current()->gradeId, "s2");
}

TEST_F(StudentAccountTest, EmailAccountIsMirroredSurvivesSignOutAndKeepsStoredFieldsOnReturn) {
  const auto created = runTask(StudentAuthService::signInWithEmail(
      QStringLiteral(u"سارة"), QStringLiteral(" sara@mail.eg "), QStringLiteral(u"المنيا"), option("m3"), true,
      QStringLiteral("01012345678"), QStringLiteral("secret1")));
  ASSERT_TRUE(created);
  EXPECT_TRUE(created->isCloudAccount);
  EXPECT_TRUE(StudentAuthService::isCloudLoggedIn());
  EXPECT_EQ(Cloud::auth().currentUser()->displayName, QStringLiteral(u"سارة"));
  const QString uid = created->uid;
  const Json stored = readAsOperator(QStringLiteral("students/") + uid).data;
  EXPECT_EQ(stored["email"], "sara@mail.eg");
  EXPECT_EQ(stored["parentPhone"], "01012345678");
  EXPECT_EQ(UserRoleService::currentRoleNotifier().value(), UserRole::student);

  runTask(StudentAuthService::updateLinkedTeacher(QStringLiteral("mr-ahmed"), QStringLiteral("ST-4821")));
  runTask(StudentAuthService::syncMyBookingsToCloud(std::vector<Json>(12, Json{{"id", "b"}})));
  EXPECT_EQ(readAsOperator(QStringLiteral("students/") + uid).data["myBookings"].size(), 8u);
  EXPECT_EQ(runTask(StudentAuthService::loadCloudBookings()).size(), 8u);
  runTask(StudentAuthService::signOut());
  EXPECT_FALSE(current());
  EXPECT_FALSE(Cloud::auth().currentUser());
  EXPECT_TRUE(readAsOperator(QStringLiteral("students/") + uid).exists);

  // Back with a blank form: the stored name, governorate, link and creation time stay, the
  // form's grade wins.
  Clock::setFixedNowForTesting(QDateTime(QDate(2026, 11, 1), QTime(7, 0)));
  const auto back = runTask(StudentAuthService::signInWithEmail({}, QStringLiteral("sara@mail.eg"), {}, option("s1"),
                                                                false, {}, QStringLiteral("secret1")));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->uid, uid);
  EXPECT_EQ(back->displayName, QStringLiteral(u"سارة"));
  EXPECT_EQ(back->governorate, QStringLiteral(u"المنيا"));
  EXPECT_EQ(back->linkedStudentCode, "ST-4821");
  EXPECT_EQ(back->createdAt, created->createdAt);
  EXPECT_EQ(back->gradeId, "s1");
  // A quick save of a signed-in account edits that account and keeps its id and e-mail.
  const StudentProfile edited =
      runTask(StudentAuthService::saveQuickStudentProfile(option("s2"), QStringLiteral(u"سارة أحمد")));
  EXPECT_EQ(edited.uid, uid);
  EXPECT_EQ(edited.email, "sara@mail.eg");
  EXPECT_EQ(readAsOperator(QStringLiteral("students/") + uid).data["displayName"], "سارة أحمد");
}

// Another account, a guest's anonymous account or nobody signed in is refused a student's
// document, on every backend.
class StudentDocumentRulesTest : public StudentAccountTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override {
    StudentAccountTest::SetUp();
    useBackend();
  }
};

TEST_P(StudentDocumentRulesTest, AnAccountChangesOnlyItsOwnStudentsDocument) {
  const auto mona = runTask(StudentAuthService::signInWithEmail(QStringLiteral("Mona"), QStringLiteral("mona@mail.eg"),
                                                                {}, option("p5"), true, {}, QStringLiteral("secret1")));
  ASSERT_TRUE(mona);
  runTask(StudentAuthService::signOut());
  const auto omar = runTask(StudentAuthService::signInWithEmail(QStringLiteral("Omar"), QStringLiteral("omar@mail.eg"),
                                                                {}, option("p5"), true, {}, QStringLiteral("secret1")));
  ASSERT_TRUE(omar);
  DocumentReference hers = Cloud::documents().doc(QStringLiteral("students/") + mona->uid);
  const QString denied = QStringLiteral("permission-denied");
  EXPECT_EQ(failureCode(hers.get()), denied);
  EXPECT_EQ(failureCode(hers.set(Json{{"displayName", "Taken"}}, SetOptions::withMerge())), denied);
  EXPECT_EQ(failureCode(hers.remove()), denied);
  EXPECT_EQ(failureCode(Cloud::documents().collection(QStringLiteral("students")).get()), denied);
  EXPECT_EQ(readAsOperator(QStringLiteral("students/") + mona->uid).data["displayName"], "Mona");

  EXPECT_TRUE(runTask(StudentAuthService::deleteStudentAccount()));
  EXPECT_FALSE(readAsOperator(QStringLiteral("students/") + omar->uid).exists);

  if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
  EXPECT_EQ(failureCode(hers.get()), denied) << "signed out";
  await(Cloud::auth().signInAnonymously());
  EXPECT_EQ(failureCode(hers.get()), denied) << "a guest's account";
  EXPECT_EQ(failureCode(hers.set(Json{{"displayName", "Taken"}}, SetOptions::withMerge())), denied)
      << "a guest's account";
  EXPECT_EQ(failureCode(hers.remove()), denied) << "a guest's account";
  EXPECT_EQ(readAsOperator(QStringLiteral("students/") + mona->uid).data["displayName"], "Mona");
}

TEST_P(StudentDocumentRulesTest, TheStoreTakesANameOfAtMostTheNameLimit) {
  const auto mona = runTask(StudentAuthService::signInWithEmail(QStringLiteral("Mona"), QStringLiteral("mona@mail.eg"),
                                                                {}, option("p5"), true, {}, QStringLiteral("secret1")));
  ASSERT_TRUE(mona);
  const QString path = QStringLiteral("students/") + mona->uid;
  DocumentReference own = Cloud::documents().doc(path);
  // Code points are counted, as the online cloud counts them: an emoji is one.
  const QString emoji = QString::fromUcs4(U"\U0001F600", 1);
  const struct {
    QString name;
    bool stored;
  } cases[] = {{QString(kStudentNameMaxChars, QLatin1Char('a')), true},
               {QString(kStudentNameMaxChars + 1, QLatin1Char('a')), false},
               {emoji.repeated(kStudentNameMaxChars), true},
               {emoji.repeated(kStudentNameMaxChars + 1), false},
               {QString(240 * 1024, QLatin1Char('x')), false}};
  for (const auto &c : cases) {
    const QString outcome = failureCode(own.set(Json{{"displayName", json::toStd(c.name)}}, SetOptions::withMerge()));
    EXPECT_EQ(outcome, c.stored ? QString() : QStringLiteral("permission-denied")) << c.name.size();
  }
  // A name stored before the bound does not block the owner's other changes.
  seedDocument(path, Json{{"displayName", std::string(500, 'z')}, {"governorate", "Giza"}});
  await(own.set(Json{{"governorate", "Minya"}}, SetOptions::withMerge()));
  EXPECT_EQ(readAsOperator(path).data["governorate"], "Minya");
}

ON_EVERY_CLOUD_BACKEND(StudentDocumentRulesTest);
}  // namespace
