/*
 * Checks, on each cloud backend, what an access rule is told about an operation and what the
 * caller gets when it refuses. restrictForTesting installs a function that receives a RuleRequest
 * and answers true or false, and a later call replaces it. One test records the requests and lets
 * them through; the other refuses by path or resource.
 */
#include "cloud_contract.h"
#include "platform/cloud/cloud_rules.h"

class RulesContract : public CloudContract {};
ON_EVERY_CLOUD_BACKEND(RulesContract);

TEST_P(RulesContract, EveryReadAndWritePassesTheRuleWithItsContext) {
  std::vector<RuleRequest> seen;
  CloudRules::restrictForTesting([&](const RuleRequest &r) {
    seen.push_back(r);
    return true;
  });
  const CloudUser user = await(auth().createUserWithEmailAndPassword("t@example.com", "secret1"));
  DocumentReference ref = db().doc("teachers/" + user.uid);
  await(ref.set({{"n", 1}}));
  await(ref.update({{"n", 2}}));
  await(ref.get());
  await(db().collection("teachers").get());
  await(ref.remove());
  using Op = RuleRequest::Operation;
  // The sign-up also ran under the rule but adds no request, so seen[0] is the set. The assert
  // stops the test before the indexing below could run past the end.
  ASSERT_EQ(seen.size(), 5u);
  // The set counts as a create because no document existed at that path yet.
  const std::vector<Op> ops = {Op::create, Op::update, Op::get, Op::list, Op::remove};
  for (size_t i = 0; i < ops.size(); ++i) {
    EXPECT_EQ(seen[i].operation, ops[i]) << i;
    EXPECT_EQ(seen[i].uid, user.uid);
    // A query is one request for the collection, carrying the query, whatever it returns.
    EXPECT_EQ(seen[i].path, ops[i] == Op::list ? QStringLiteral("teachers") : ref.path()) << i;
    EXPECT_EQ(seen[i].query.has_value(), ops[i] == Op::list) << i;
  }
  EXPECT_FALSE(seen[3].oldData.has_value());
  EXPECT_EQ(seen[3].query->collectionPath, QStringLiteral("teachers"));
  EXPECT_FALSE(seen[0].oldData.has_value());
  EXPECT_EQ(seen[1].oldData, Json({{"n", 1}}));
  EXPECT_EQ(seen[1].newData, Json({{"n", 2}}));
  EXPECT_FALSE(seen[4].newData.has_value());
}

TEST_P(RulesContract, ARefusalReachesTheCallerAsPermissionDenied) {
  // Stored before the rule goes in, which would refuse this write.
  await(db().doc("teachers/t1").set({{"owner", "t1"}}));
  // Only the owner may touch a teacher document.
  CloudRules::restrictForTesting([](const RuleRequest &r) {
    // The prefix has no trailing slash so that listing "teachers" is caught too; that path never
    // equals "teachers/" plus a uid, so the list is refused for everyone.
    if (r.resource != RuleRequest::Resource::document || !r.path.startsWith(QStringLiteral("teachers"))) return true;
    return !r.uid.isEmpty() && r.path == QStringLiteral("teachers/") + r.uid;
  });
  EXPECT_EQ(failureCode(db().doc("teachers/t1").get()), QStringLiteral("permission-denied"));
  EXPECT_EQ(failureCode(db().doc("teachers/t1").set({{"owner", "me"}})), QStringLiteral("permission-denied"));
  EXPECT_EQ(failureCode(db().collection("teachers").get()), QStringLiteral("permission-denied"));
  WriteBatch batch = db().batch();
  // The rule allows open/x and refuses teachers/t1, so one refused write must fail the whole
  // commit.
  batch.set(db().doc("open/x"), {{"n", 1}}).set(db().doc("teachers/t1"), {{"n", 1}});
  EXPECT_EQ(failureCode(batch.commit()), QStringLiteral("permission-denied"));
  EXPECT_EQ(failureCode(files().putBytes("teachers/t1/a.txt", "x", "text/plain").result()), QString());

  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.resource != RuleRequest::Resource::file; });
  auto outcome = runTask(capture(files().putBytes("teachers/t1/a.txt", "x", "text/plain").result()));
  ASSERT_TRUE(outcome.error.has_value());
  EXPECT_EQ(outcome.error->code(), QStringLiteral("unauthorized"));
  EXPECT_TRUE(outcome.error->text().toLower().contains(QStringLiteral("permission")));

  // A rule that throws refuses.
  CloudRules::restrictForTesting([](const RuleRequest &) -> bool { throw std::runtime_error("broken rule"); });
  EXPECT_EQ(failureCode(db().doc("open/x").get()), QStringLiteral("permission-denied"));

  CloudRules::restrictForTesting({});
  // An empty function lifts the rule; open/x is still absent, so the refused batch stored nothing.
  EXPECT_FALSE(await(db().doc("open/x").get()).exists);
  EXPECT_EQ(await(db().doc("teachers/t1").get()).data, (Json{{"owner", "t1"}}));
}
