// The teachers' profile documents under the app's rules (installed by the test root as at
// start-up), through the public cloud API with two accounts and a guest's anonymous account, on
// every backend.
#include <gtest/gtest.h>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/files.h"
#include "platform/cloud/write_batch.h"
#include "support/cloud_backends.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"
#include "support/verified_address.h"
#include "teacher_accounts/platform_admin.h"

namespace {

class TeacherAccessRulesTest : public PlatformTest, public OnEveryCloudBackend {
 protected:
  void SetUp() override { useBackend(); }
  // Signs the account in (creating it the first time) and gives its uid.
  QString signIn(const QString &email) {
    Auth &auth = Cloud::auth();
    if (auth.currentUser()) await(auth.signOut());
    auto created = runTask(capture(auth.createUserWithEmailAndPassword(email, QStringLiteral("secret1"))));
    if (created.value) return created.value->uid;
    return await(auth.signInWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }
  DocumentReference teacher(const QString &uid) { return Cloud::documents().doc(QStringLiteral("teachers/") + uid); }
  static QString denied() { return QStringLiteral("permission-denied"); }
};

TEST_P(TeacherAccessRulesTest, AnAccountWritesOnlyItsOwnProfileAndNeverItsBadge) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  await(teacher(mona).set(Json{{"displayName", "Mona"}}));
  await(teacher(mona).set(Json{{"bio", "English"}}, SetOptions::withMerge()));

  const QString sara = signIn(QStringLiteral("sara@school.eg"));
  EXPECT_EQ(failureCode(teacher(mona).set(Json{{"displayName", "Taken over"}}, SetOptions::withMerge())), denied());
  EXPECT_EQ(failureCode(teacher(mona).update(Json{{"bio", "changed"}})), denied());
  EXPECT_EQ(failureCode(teacher(mona).remove()), denied());
  EXPECT_EQ(failureCode(teacher(QStringLiteral("nobody-yet")).set(Json{{"displayName", "Squatter"}})), denied());
  // Public profiles stay readable by others: the teachers' pages and the slug check need them.
  EXPECT_EQ(await(teacher(mona).get()).data["displayName"], "Mona");
  EXPECT_EQ(
      await(Cloud::documents().collection(QStringLiteral("teachers")).where("bio", WhereOp::equal, "English").get())
          .size(),
      1);

  // Badges, claims and administrator flags are granted outside the app, never by the owner.
  const struct {
    const char *field;
    Json value;
  } granted[] = {{"isVerified", true}, {"claimedTeacherName", "Famous Teacher"}, {"isPlatformAdmin", true}};
  for (const auto &g : granted) {
    EXPECT_EQ(failureCode(teacher(sara).set(Json{{"displayName", "Sara"}, {g.field, g.value}})), denied()) << g.field;
  }
  await(teacher(sara).set(Json{{"displayName", "Sara"}}));
  for (const auto &g : granted) {
    EXPECT_EQ(failureCode(teacher(sara).update(Json{{g.field, g.value}})), denied()) << g.field;
  }

  // A badge granted outside stays through the owner's own edits, and cannot be taken off.
  seedDocument(QStringLiteral("teachers/") + sara, Json{{"displayName", "Sara"}, {"isVerified", true}});
  await(teacher(sara).set(Json{{"bio", "Grammar"}}, SetOptions::withMerge()));
  EXPECT_EQ(failureCode(teacher(sara).update(Json{{"isVerified", FieldValue::deleteField()}})), denied());
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + sara).data["isVerified"], true);

  // Signed out, nothing is written.
  await(Cloud::auth().signOut());
  EXPECT_EQ(failureCode(teacher(sara).set(Json{{"bio", "x"}}, SetOptions::withMerge())), denied());
  // A guest's anonymous account is another account: nothing of Sara's, no badge of its own.
  const QString guest = await(Cloud::auth().signInAnonymously()).uid;
  EXPECT_EQ(failureCode(teacher(sara).set(Json{{"bio", "x"}}, SetOptions::withMerge())), denied());
  EXPECT_EQ(failureCode(teacher(mona).remove()), denied());
  EXPECT_EQ(failureCode(teacher(guest).set(Json{{"displayName", "Guest"}, {"isVerified", true}})), denied());
  await(Cloud::auth().signOut());
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + mona).data,
            (Json{{"displayName", "Mona"}, {"bio", "English"}}));
}

}  // namespace

#include "teacher_accounts/teacher_auth_service.h"

namespace {

// Another teacher reads the public profile only: the e-mail and the phone live in the owner's
// private document, which the owner's profile still shows.
TEST_P(TeacherAccessRulesTest, EmailAndPhoneStayWithTheOwner) {
  TeacherAuthService::resetForTesting();
  const auto mona = runTask(TeacherAuthService::signInWithEmail(
      QStringLiteral("mona@school.eg"), QStringLiteral("secret1"), true, QStringLiteral("Mona")));
  ASSERT_TRUE(mona);
  runTask(TeacherAuthService::updateProfile({.phone = QStringLiteral("0100"), .whatsapp = QStringLiteral("0111")}));
  const QString contactPath = QStringLiteral("teachers/") + mona->uid + QStringLiteral("/private/contact");
  EXPECT_EQ(readAsOperator(contactPath).data, (Json{{"email", "mona@school.eg"}, {"phone", "0100"}}));

  signIn(QStringLiteral("sara@school.eg"));
  const Json seen = await(teacher(mona->uid).get()).data;
  EXPECT_FALSE(seen.contains("email"));
  EXPECT_FALSE(seen.contains("phone"));
  EXPECT_EQ(seen["whatsapp"], "0111");
  const DocumentReference contact = Cloud::documents().doc(contactPath);
  EXPECT_EQ(failureCode(contact.get()), denied());
  EXPECT_EQ(failureCode(contact.set(Json{{"phone", "0999"}})), denied());
  runTask(Cloud::auth().signOut());
  await(Cloud::auth().signInAnonymously());
  EXPECT_EQ(failureCode(contact.get()), denied()) << "a guest's account";

  // A profile written before the split moves its private fields on the owner's next load.
  seedDocument(QStringLiteral("teachers/") + mona->uid,
               Json{{"displayName", "Mona"}, {"phone", "0122"}, {"email", "old@school.eg"}});
  TeacherAuthService::resetForTesting();
  runTask(Cloud::auth().signOut());
  await(Cloud::auth().signInWithEmailAndPassword(QStringLiteral("mona@school.eg"), QStringLiteral("secret1")));
  const TeacherProfile loaded = runTask(TeacherAuthService::fetchOrCreateProfile(*Cloud::auth().currentUser(), false));
  EXPECT_EQ(loaded.phone, QStringLiteral("0100"));
  EXPECT_EQ(loaded.email, QStringLiteral("mona@school.eg"));
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + mona->uid).data, (Json{{"displayName", "Mona"}}));
  TeacherAuthService::resetForTesting();
}

// A guest's anonymous account takes part (attempts, votes, testimonials) but keeps none of a
// teacher's or a student's own records, not even under its own id; an account signed up with an
// e-mail writes the very same records.
TEST_P(TeacherAccessRulesTest, AGuestsAnonymousAccountKeepsNoRecordsOfItsOwn) {
  const struct {
    const char *what;
    std::function<QCoro::Task<>(const QString &uid)> write;
  } writes[] = {
      {"a profile",
       [](const QString &uid) {
         return Cloud::documents().doc("teachers/" + uid).set(Json{{"displayName", "Guest"}});
       }},
      {"a private document",
       [](const QString &uid) {
         return Cloud::documents().doc("teachers/" + uid + "/private/contact").set(Json{{"phone", "0100"}});
       }},
      {"a name claim",
       [](const QString &uid) {
         return Cloud::documents()
             .doc("teacher_names/guest_" + uid)
             .set(Json{{"uid", json::toStd(uid)}, {"name", "Guest"}});
       }},
      // A slug is claimed with the profile that carries it.
      {"a slug claim",
       [](const QString &uid) {
         WriteBatch batch = Cloud::documents().batch();
         batch.set(Cloud::documents().doc("teacher_slugs/guest-" + uid.toLower()),
                   Json{{"uid", json::toStd(uid)}, {"claimedAt", FieldValue::serverTimestamp()}});
         batch.set(Cloud::documents().doc("teachers/" + uid), Json{{"appSlug", json::toStd("guest-" + uid.toLower())}},
                   SetOptions::withMerge());
         return batch.commit();
       }},
      {"a profile claim",
       [](const QString &uid) {
         return Cloud::documents()
             .doc("teacher_claims/" + uid)
             .set(Json{{"uid", json::toStd(uid)}, {"status", "pending"}});
       }},
      {"a material for review",
       [](const QString &uid) {
         return Cloud::documents()
             .doc("submissions/s_" + uid)
             .set(Json{{"uid", json::toStd(uid)},
                       {"status", "pending"},
                       {"rejection_reason", nullptr},
                       {"published_drive_url", nullptr}});
       }},
      {"a student profile",
       [](const QString &uid) {
         return Cloud::documents()
             .doc("students/" + uid)
             .set(Json{{"uid", json::toStd(uid)}, {"displayName", "Guest"}});
       }},
      {"a follow",
       [](const QString &uid) {
         WriteBatch batch = Cloud::documents().batch();
         batch.set(Cloud::documents().doc("teacher_stats/mona/fans/" + uid), Json{{"followers", true}},
                   SetOptions::withMerge());
         batch.set(Cloud::documents().doc("teacher_stats/mona"), Json{{"followers", FieldValue::increment(1)}},
                   SetOptions::withMerge());
         return batch.commit();
       }},
  };
  const QString guest = await(Cloud::auth().signInAnonymously()).uid;
  for (const auto &w : writes) EXPECT_EQ(failureCode(w.write(guest)), denied()) << w.what;
  // A follow counts for an account whose address is verified.
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  verifySignedInAddress();
  for (const auto &w : writes) EXPECT_EQ(failureCode(w.write(mona)), QString()) << w.what << " by a signed-up account";
}

// What waits for review (a material and its PDF, a profile claim) is read by its owner and by the
// platform's administrators, and by no other account, guest or signed-out client.
TEST_P(TeacherAccessRulesTest, WhatWaitsForReviewIsReadByItsOwnerAndAdministratorsOnly) {
  const QString admin = signIn(QStringLiteral("admin@platform.eg"));
  seedDocument(platform_admin::markPath(admin), Json::object());
  signIn(QStringLiteral("sara@school.eg"));
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  const QString material = QStringLiteral("submissions/s_") + mona;
  const QString claim = QStringLiteral("teacher_claims/") + mona;
  const QString pdf = QStringLiteral("pending_submissions/%1/sub_1_unit.pdf").arg(mona);
  await(Cloud::documents().doc(material).set(Json{{"uid", json::toStd(mona)},
                                                  {"status", "pending"},
                                                  {"rejection_reason", nullptr},
                                                  {"published_drive_url", nullptr}}));
  await(Cloud::documents().doc(claim).set(Json{{"uid", json::toStd(mona)}, {"status", "pending"}}));
  await(Cloud::files().putBytes(pdf, QByteArray("%PDF-1.4\n% unit one"), QStringLiteral("application/pdf")).result());
  const struct {
    const char *what;
    std::function<QCoro::Task<>()> read;
    QString refused;
  } reads[] = {
      {"the material", [&]() -> QCoro::Task<> { co_await Cloud::documents().doc(material).get(); }, denied()},
      {"every material",
       [&]() -> QCoro::Task<> { co_await Cloud::documents().collection(QStringLiteral("submissions")).get(); },
       denied()},
      {"the claim", [&]() -> QCoro::Task<> { co_await Cloud::documents().doc(claim).get(); }, denied()},
      {"every claim",
       [&]() -> QCoro::Task<> { co_await Cloud::documents().collection(QStringLiteral("teacher_claims")).get(); },
       denied()},
      {"the pending PDF", [&]() -> QCoro::Task<> { co_await Cloud::files().downloadUrl(pdf); },
       QStringLiteral("unauthorized")},
  };
  const auto signOutNow = [] {
    if (Cloud::auth().currentUser()) await(Cloud::auth().signOut());
  };
  signIn(QStringLiteral("admin@platform.eg"));
  for (const auto &r : reads) EXPECT_EQ(failureCode(r.read()), QString()) << r.what << " by an administrator";
  signIn(QStringLiteral("sara@school.eg"));
  for (const auto &r : reads) EXPECT_EQ(failureCode(r.read()), r.refused) << r.what << " by another account";
  signOutNow();
  await(Cloud::auth().signInAnonymously());
  for (const auto &r : reads) EXPECT_EQ(failureCode(r.read()), r.refused) << r.what << " by a guest";
  signOutNow();
  for (const auto &r : reads) EXPECT_EQ(failureCode(r.read()), r.refused) << r.what << " signed out";
  signIn(QStringLiteral("mona@school.eg"));
  EXPECT_EQ(failureCode(Cloud::documents().doc(material).get()), QString()) << "the owner";
  EXPECT_EQ(failureCode(Cloud::documents()
                            .collection(QStringLiteral("submissions"))
                            .where("uid", WhereOp::equal, json::toStd(mona))
                            .get()),
            QString());
  EXPECT_EQ(failureCode(Cloud::documents().doc(claim).get()), QString());
  EXPECT_EQ(failureCode(Cloud::files().downloadUrl(pdf)), QString());
  // The administrators read; they file or decide nothing through the store.
  signIn(QStringLiteral("admin@platform.eg"));
  EXPECT_EQ(failureCode(Cloud::documents().doc(material).update(Json{{"status", "approved"}})), denied());
  EXPECT_EQ(failureCode(Cloud::documents().doc(claim).update(Json{{"status", "approved"}})), denied());
}

ON_EVERY_CLOUD_BACKEND(TeacherAccessRulesTest);

}  // namespace
