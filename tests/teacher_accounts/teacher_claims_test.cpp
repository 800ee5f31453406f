// Directory-name claims and profiles found by an author name, under the app's rules.
#include <gtest/gtest.h>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/platform_services.h"
#include "services/user_role_service.h"
#include "teacher_cloud_test.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {

// Turns the outcome of a claim into a string a test can compare: the exception's text when the
// claim throws, an empty string when it goes through. The parameters are taken by value so that
// the coroutine owns them while it is suspended.
QCoro::Task<QString> claimFailure(QString note, QString name) {
  try {
    co_await TeacherAuthService::claimTeacherProfile(note, name);
  } catch (const std::exception &e) {
    co_return QString::fromUtf8(e.what());
  }
  co_return QString();
}

// Gives the claim tests their accounts and document handles. The signed-in account and the
// service's state are reached through static calls, so they are shared by the whole process, and
// tear-down resets the service for the next test.
class TeacherClaimsTest : public TeacherCloudTest {
 protected:
  void SetUp() override { TeacherCloudTest::SetUp(); }
  void TearDown() override {
    CloudRules::restrictForTesting({});
    TeacherAuthService::resetForTesting();
  }
  // Signs out whoever is signed in, registers the new account and leaves it signed in, so the
  // calls that follow act as that account. The profile is dereferenced unchecked, so the sign-up
  // has to succeed.
  QString signUp(const QString &email, const QString &name) {
    if (Cloud::auth().currentUser()) runTask(TeacherAuthService::signOut());
    return runTask(TeacherAuthService::signInWithEmail(email, QStringLiteral("secret1"), true, name))->uid;
  }
  // The document is keyed by the account's uid, so an account holds one claim at a time. A read or
  // write through this reference runs as the account signed in at that moment.
  DocumentReference claim(const QString &uid) {
    return Cloud::documents().doc(QStringLiteral("teacher_claims/") + uid);
  }
};

TEST_F(TeacherClaimsTest, AClaimIsFiledPendingWithTheProfilesWhatsappAndFoundByItsTrimmedName) {
  // Has to run before the first sign-up, while nobody is signed in.
  EXPECT_EQ(runTask(claimFailure(QString(), QStringLiteral(u"مستر وائل منصور"))),
            QStringLiteral(u"يجب تسجيل الدخول أولاً"));

  const QString uid = signUp(QStringLiteral("wael@school.eg"), QStringLiteral("Wael"));
  // The claim below passes no phone, so this number is what must turn up in its phone field.
  runTask(TeacherAuthService::updateProfile({.whatsapp = QStringLiteral("01012345678")}));
  // Both texts carry spaces at their ends, and the note also has three in a row inside. Only the
  // ends are trimmed: the stored note keeps its inner run.
  runTask(TeacherAuthService::claimTeacherProfile(QStringLiteral("  رقم   المذكرة  "),
                                                  QStringLiteral(u" مستر وائل منصور ")));

  const Json stored = readAsOperator(QStringLiteral("teacher_claims/") + uid).data;
  EXPECT_EQ(stored["uid"], uid.toStdString());
  EXPECT_EQ(stored["email"], "wael@school.eg");
  // The name on the account's own profile, kept apart from the directory name it asks for, which
  // goes into claimedName.
  EXPECT_EQ(stored["teacherName"], "Wael");
  EXPECT_EQ(stored["claimedName"], QStringLiteral(u"مستر وائل منصور").toStdString());
  EXPECT_EQ(stored["phone"], "01012345678");
  EXPECT_EQ(stored["notes"], QStringLiteral(u"رقم   المذكرة").toStdString());
  EXPECT_EQ(stored["status"], "pending");
  EXPECT_TRUE(stored["requestedAt"].contains("$timestamp"));

  EXPECT_EQ(runTask(TeacherAuthService::checkClaimStatus(QStringLiteral(u"  مستر وائل منصور"))),
            QStringLiteral("pending"));
  // The status belongs to the name as well as the account: a pending claim on one name gives no
  // answer for another.
  EXPECT_FALSE(runTask(TeacherAuthService::checkClaimStatus(QStringLiteral(u"مستر تامر سليمان"))));

  // A contact phone given wins; a second claim replaces the first.
  runTask(TeacherAuthService::claimTeacherProfile(QString(), QStringLiteral(u"مستر تامر سليمان"),
                                                  QStringLiteral(" 0100 ")));
  EXPECT_EQ(readAsOperator(QStringLiteral("teacher_claims/") + uid).data["phone"], "0100");
  // The second claim overwrote the same document, so the first name no longer matches anything.
  EXPECT_FALSE(runTask(TeacherAuthService::checkClaimStatus(QStringLiteral(u"مستر وائل منصور"))));
}

// The claims' rules against another account, a guest's anonymous account and nobody signed in,
// on every backend.
class TeacherClaimRulesTest : public TeacherClaimsTest, public OnEveryCloudBackend {
 protected:
  // The backend is selected after the common set-up and before a test body creates its accounts.
  void SetUp() override {
    TeacherClaimsTest::SetUp();
    useBackend();
  }
};

TEST_P(TeacherClaimRulesTest, NoAccountApprovesAClaimOrTouchesAnothersClaim) {
  const QString mona = signUp(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  runTask(TeacherAuthService::claimTeacherProfile(QString(), QStringLiteral(u"مس رانيا فكري")));
  const QString denied = QStringLiteral("permission-denied");
  // Mona is still signed in here, so even the claim's owner cannot approve it. The merge sends the
  // status alone.
  EXPECT_EQ(failureCode(claim(mona).set(Json{{"status", "approved"}}, SetOptions::withMerge())), denied);

  signUp(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  EXPECT_EQ(failureCode(claim(mona).get()), denied);
  // The fields name Mona truthfully and ask for no more than pending, yet Sara may not write them.
  EXPECT_EQ(
      failureCode(claim(mona).set(Json{{"uid", mona.toStdString()}, {"status", "pending"}, {"claimedName", "x"}})),
      denied);
  EXPECT_EQ(failureCode(claim(mona).remove()), denied);
  // Filing in another's name under one's own id is refused too.
  const QString sara = Cloud::auth().currentUser()->uid;
  EXPECT_EQ(failureCode(claim(sara).set(Json{{"uid", mona.toStdString()}, {"status", "pending"}})), denied);
  runTask(Cloud::auth().signOut());
  EXPECT_EQ(failureCode(claim(mona).get()), denied) << "signed out";
  EXPECT_EQ(failureCode(claim(mona).remove()), denied) << "signed out";
  // A guest has a uid of its own, so this is a different case from being signed out: the rules see
  // a signed-in account.
  const QString guest = runTask(Cloud::auth().signInAnonymously()).uid;
  EXPECT_EQ(failureCode(claim(mona).get()), denied) << "a guest's account";
  EXPECT_EQ(failureCode(claim(mona).set(Json{{"status", "approved"}}, SetOptions::withMerge())), denied)
      << "a guest's account";
  EXPECT_EQ(failureCode(claim(mona).remove()), denied) << "a guest's account";
  EXPECT_EQ(failureCode(claim(guest).set(Json{{"uid", mona.toStdString()}, {"status", "pending"}})), denied)
      << "a guest's account";
  // Mona's claim still exists and is still pending, so none of the refused writes and removals
  // left a trace.
  EXPECT_EQ(readAsOperator(QStringLiteral("teacher_claims/") + mona).data["status"], "pending");
}

ON_EVERY_CLOUD_BACKEND(TeacherClaimRulesTest);

TEST_F(TeacherClaimsTest, LookupByNameTakesTheClaimedNameFirstAndRetriesAMiss) {
  // Profile a shows another name but holds the claimed one, while b merely displays the same text.
  // The look-up must return a.
  seedDocument(QStringLiteral("teachers/a"),
               Json{{"displayName", "Heba"}, {"claimedTeacherName", QStringLiteral(u"مس هبة الزيات").toStdString()}});
  seedDocument(QStringLiteral("teachers/b"), Json{{"displayName", QStringLiteral(u"مس هبة الزيات").toStdString()}});
  seedDocument(QStringLiteral("teachers/c"), Json{{"displayName", "Dalia"}});

  EXPECT_EQ(runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral(u" مس هبة الزيات ")))->uid,
            QStringLiteral("a"));
  EXPECT_EQ(runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral("Dalia")))->uid, QStringLiteral("c"));
  // Read without running a task: the fetch just before has already put the profile in the cache
  // under this name.
  EXPECT_EQ(TeacherAuthService::getCachedProfileFor(QStringLiteral("Dalia"))->uid, QStringLiteral("c"));
  // A name of spaces alone finds no profile.
  EXPECT_FALSE(runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral("  "))));

  // This miss must not be remembered: once profile d is seeded, the same look-up has to find it.
  EXPECT_FALSE(runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral("Noha"))));
  seedDocument(QStringLiteral("teachers/d"), Json{{"displayName", "Noha"}});
  EXPECT_EQ(runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral("Noha")))->uid, QStringLiteral("d"));

  // Two profiles carry a name nobody claimed: the one that carried it first is found, whatever
  // the store's order, and a profile without a creation time counts as the newest.
  seedDocument(QStringLiteral("teachers/f"),
               Json{{"displayName", "Samar"}, {"createdAt", Timestamp::fromMicros(9'000'000).toJson()}});
  // Created at 1,000,000 microseconds against 9,000,000 for f, so z is the oldest. It is neither
  // the first seeded nor the first by id (f, g, z), so only the creation time can make it win.
  seedDocument(QStringLiteral("teachers/z"),
               Json{{"displayName", "Samar"}, {"createdAt", Timestamp::fromMicros(1'000'000).toJson()}});
  seedDocument(QStringLiteral("teachers/g"), Json{{"displayName", "Samar"}});
  const auto samar = runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral("Samar")));
  ASSERT_TRUE(samar);
  EXPECT_EQ(samar->uid, QStringLiteral("z"));

  // A profile that cannot be read counts as not found.
  seedDocument(QStringLiteral("teachers/e"), Json{{"displayName", "Broken"}, {"bio", 12}});
  // The bio is the number 12 where text is expected. The look-up gives an empty result instead of
  // throwing.
  EXPECT_FALSE(runTask(TeacherAuthService::fetchTeacherByName(QStringLiteral("Broken"))));
}

}  // namespace
