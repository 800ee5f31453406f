// The teachers' profile documents under the app's rules (installed by the test root as at
// start-up), through the public cloud API with two accounts.
#include <gtest/gtest.h>

#include "platform/cloud/cloud_app.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/test_root.h"

namespace {

class TeacherAccessRulesTest : public PlatformTest {
 protected:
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

TEST_F(TeacherAccessRulesTest, AnAccountWritesOnlyItsOwnProfileAndNeverItsBadge) {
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
  EXPECT_EQ(await(Cloud::documents().collection(QStringLiteral("teachers")).where("bio", WhereOp::equal, "English").get()).size(), 1);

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
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + mona).data, (Json{{"displayName", "Mona"}, {"bio", "English"}}));
}

}  // namespace
