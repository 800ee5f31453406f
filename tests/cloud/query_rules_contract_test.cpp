// Queries are allowed or refused by their filters against the rules, before they run: the
// same query gets the same answer whether the store holds matching documents or none, so a
// refusal tells an attacker nothing about what is stored.
#include "cloud_contract.h"

namespace {
using Op = RuleRequest::Operation;

// Shaped like the app's rules: a public flag, an inbox addressed by account keys, records in
// their writer's name, an owner's subcollection, and records whose id is their account.
CloudRuleSet queryRules() {
  CloudRuleSet rules;
  rules.document(QStringLiteral("profiles/{uid}"))
      .allow({Op::get}, rule::uidIs(QStringLiteral("uid")))
      .allow({Op::list}, rule::fieldEquals(QStringLiteral("visibility"), Json("public")));
  rules.document(QStringLiteral("inbox/{id}"))
      .allow(rule_ops::read, rule::storedListHoldsUid(QStringLiteral("recipientKeys"), QStringLiteral("uid_")));
  rules.document(QStringLiteral("requests/{id}")).allow(rule_ops::read, rule::fieldIsUid(QStringLiteral("uid")));
  rules.document(QStringLiteral("teachers/{uid}/portals/{code}"))
      .allow(rule_ops::all, rule::uidIs(QStringLiteral("uid")));
  rules.document(QStringLiteral("fans/{uid}")).allow(rule_ops::all, rule::uidIs(QStringLiteral("uid")));
  rules.document(QStringLiteral("exams/{exam}/attempts/{attempt}"))
      .allow({Op::list}, rule::storedDocumentFieldIsUid(QStringLiteral("exams/{exam}"), QStringLiteral("teacherUid")));
  // What the queries below need online beyond the service's own indexes.
  rules.index(QStringLiteral("profiles"),
              {QueryIndexField::ascending("visibility"), QueryIndexField::ascending("phone")});
  rules.index(QStringLiteral("requests"), {QueryIndexField::ascending("uid"), QueryIndexField::ascending("status")});
  return rules;
}

enum class Who { owner, other, signedOut };

struct QueryCase {
  const char *name;
  Who who;
  std::function<Query(const QString &ownerUid, const QString &otherUid)> query;
  bool allowed;
};
}  // namespace

class QueryRulesContract : public CloudContract {
 protected:
  void SetUp() override {
    CloudContract::SetUp();
    otherUid_ = await(auth().createUserWithEmailAndPassword("other@example.com", "secret1")).uid;
    ownerUid_ = await(auth().createUserWithEmailAndPassword("owner@example.com", "secret1")).uid;
  }

  // What every attack would find if the rules judged by the results, written past the rules.
  void seed() {
    CloudRules::install(openRulesForTesting());
    WriteBatch batch = db().batch();
    batch.set(db().doc("profiles/" + ownerUid_), {{"visibility", "private"}, {"phone", "01001234567"}})
        .set(db().doc("profiles/p2"), {{"visibility", "public"}, {"phone", "01112345678"}})
        .set(db().doc("inbox/n1"), {{"recipientKeys", {json::toStd("uid_" + ownerUid_)}}, {"postId", "p1"}})
        .set(db().doc("requests/r1"), {{"uid", json::toStd(ownerUid_)}, {"status", "pending"}})
        .set(db().doc("teachers/" + ownerUid_ + "/portals/1234"), {{"name", "Omar"}})
        .set(db().doc("fans/" + ownerUid_), {{"since", 1}})
        .set(db().doc("exams/e1"), {{"teacherUid", json::toStd(ownerUid_)}})
        .set(db().doc("exams/e1/attempts/a1"), {{"score", 9}});
    await(batch.commit());
    CloudRules::install(queryRules());
  }

  void clear() {
    CloudRules::install(openRulesForTesting());
    for (const char *path : {"profiles/p2", "inbox/n1", "requests/r1", "exams/e1/attempts/a1"})
      await(db().doc(path).remove());
    await(db().doc("profiles/" + ownerUid_).remove());
    await(db().doc("teachers/" + ownerUid_ + "/portals/1234").remove());
    await(db().doc("fans/" + ownerUid_).remove());
    CloudRules::install(queryRules());
  }

  void signInAs(Who who) {
    await(auth().signOut());
    if (who == Who::owner) await(auth().signInWithEmailAndPassword("owner@example.com", "secret1"));
    if (who == Who::other) await(auth().signInWithEmailAndPassword("other@example.com", "secret1"));
  }

  // Every case's outcome, signed in as its caller: empty when allowed, else the failure code.
  void expectOutcomes(const std::vector<QueryCase> &cases, const char *state) {
    for (Who who : {Who::owner, Who::other, Who::signedOut}) {
      signInAs(who);
      for (const QueryCase &c : cases) {
        if (c.who != who) continue;
        const QString expected = c.allowed ? QString() : QStringLiteral("permission-denied");
        EXPECT_EQ(failureCode(c.query(ownerUid_, otherUid_).get()), expected) << c.name << " (" << state << ")";
      }
    }
  }

  QString ownerUid_;
  QString otherUid_;
};
ON_EVERY_CLOUD_BACKEND(QueryRulesContract);

TEST_P(QueryRulesContract, AQueryIsJudgedByItsFiltersWhateverTheStoreHolds) {
  const auto c = [this](const char *path) { return db().collection(QString::fromLatin1(path)); };
  const auto key = [](const QString &uid) { return Json(json::toStd("uid_" + uid)); };
  const std::vector<QueryCase> cases = {
      // Ranges over a field the rule does not pin find nothing out, matching or not.
      {"a range over phones", Who::other,
       [&](auto, auto) { return c("profiles").where("phone", WhereOp::greaterThanOrEqual, "0100").limit(1); }, false},
      {"a range past every phone", Who::other,
       [&](auto, auto) { return c("profiles").where("phone", WhereOp::greaterThan, "9"); }, false},
      {"a range over phones, signed out", Who::signedOut,
       [&](auto, auto) { return c("profiles").where("phone", WhereOp::lessThan, "02"); }, false},
      {"every profile, even one's own", Who::owner, [&](auto, auto) { return c("profiles"); }, false},
      {"public profiles", Who::other,
       [&](auto, auto) { return c("profiles").where("visibility", WhereOp::equal, "public"); }, true},
      {"public profiles by phone, signed out", Who::signedOut,
       [&](auto, auto) {
         return c("profiles").where("visibility", WhereOp::equal, "public").where("phone", WhereOp::greaterThan, "0");
       },
       true},
      {"another filter value", Who::other,
       [&](auto, auto) { return c("profiles").where("visibility", WhereOp::notEqual, "public"); }, false},
      // An inbox is listed only by the account it is addressed to.
      {"another account's inbox", Who::other,
       [&](auto owner, auto) { return c("inbox").where("recipientKeys", WhereOp::arrayContains, key(owner)); }, false},
      {"an inbox by post", Who::other, [&](auto, auto) { return c("inbox").where("postId", WhereOp::equal, "p1"); },
       false},
      {"the empty key, signed out", Who::signedOut,
       [&](auto, auto) { return c("inbox").where("recipientKeys", WhereOp::arrayContains, "uid_"); }, false},
      {"one's own and another's keys", Who::other,
       [&](auto owner, auto other) {
         return c("inbox").where("recipientKeys", WhereOp::arrayContainsAny, Json::array({key(other), key(owner)}));
       },
       false},
      {"one's own inbox", Who::other,
       [&](auto, auto other) { return c("inbox").where("recipientKeys", WhereOp::arrayContains, key(other)); }, true},
      {"the owner's inbox by post", Who::owner,
       [&](auto owner, auto) {
         return c("inbox")
             .where("recipientKeys", WhereOp::arrayContains, key(owner))
             .where("postId", WhereOp::equal, "p1");
       },
       true},
      {"the owner's inbox, any of one key", Who::owner,
       [&](auto owner, auto) {
         return c("inbox").where("recipientKeys", WhereOp::arrayContainsAny, Json::array({key(owner)})).limit(5);
       },
       true},
      // Records in their writer's name.
      {"another account's requests", Who::other,
       [&](auto owner, auto) { return c("requests").where("uid", WhereOp::equal, json::toStd(owner)); }, false},
      {"every request", Who::other, [&](auto, auto) { return c("requests"); }, false},
      {"requests of nobody, signed out", Who::signedOut,
       [&](auto, auto) { return c("requests").where("uid", WhereOp::equal, nullptr); }, false},
      {"requests of a uid range", Who::other,
       [&](auto, auto) { return c("requests").where("uid", WhereOp::greaterThan, ""); }, false},
      {"one's own requests", Who::owner,
       [&](auto owner, auto) {
         return c("requests").where("uid", WhereOp::equal, json::toStd(owner)).orderBy("status").limit(3);
       },
       true},
      // An owner's subcollection, by the path's account.
      {"another teacher's portals", Who::other,
       [&](auto owner, auto) { return db().collection("teachers/" + owner + "/portals"); }, false},
      {"a portal code by filter", Who::signedOut,
       [&](auto owner, auto) {
         return db().collection("teachers/" + owner + "/portals").where("name", WhereOp::equal, "Omar");
       },
       false},
      {"one's own portals", Who::owner,
       [&](auto owner, auto) { return db().collection("teachers/" + owner + "/portals"); }, true},
      {"every portal of every teacher", Who::owner, [&](auto, auto) { return db().collectionGroup("portals"); }, false},
      // An id that is its account cannot be proven for a list: any id may come back.
      {"records named by account", Who::owner, [&](auto, auto) { return c("fans"); }, false},
      // A parent record's owner, read from the store, not from the listed documents.
      {"another teacher's attempts", Who::other, [&](auto, auto) { return db().collection("exams/e1/attempts"); },
       false},
  };
  seed();
  expectOutcomes(cases, "with matching documents");
  clear();
  expectOutcomes(cases, "with none");
}

TEST_P(QueryRulesContract, AParentRecordsOwnerListsItsChildrenAndAListenerIsRefusedAlike) {
  seed();
  signInAs(Who::owner);
  EXPECT_EQ(await(db().collection("exams/e1/attempts").get()).docs.size(), 1u);
  EXPECT_EQ(failureCode(db().collection("exams/e2/attempts").get()), QStringLiteral("permission-denied"));

  signInAs(Who::other);
  std::optional<CloudError> refused;
  int deliveries = 0;
  QObject context;
  ListenerRegistration listening =
      db().collection("requests")
          .where("uid", WhereOp::equal, json::toStd(ownerUid_))
          .snapshots(
              &context, [&](const QuerySnapshot &) { ++deliveries; }, [&](const CloudError &e) { refused = e; });
  eventually([&] { return refused.has_value(); });
  EXPECT_EQ(refused->code(), QStringLiteral("permission-denied"));
  EXPECT_EQ(deliveries, 0);
  listening.remove();
}
