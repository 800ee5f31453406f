#include "cloud_contract.h"
#include "platform/cloud/cloud_rules.h"

class ListenerContract : public CloudContract {};
ON_EVERY_CLOUD_BACKEND(ListenerContract);

TEST_P(ListenerContract, ADocumentListenerGetsThePresentThenEachCommitInOrder) {
  DocumentReference ref = db().doc("live/d");
  await(ref.set({{"n", 0}}));
  QObject context;
  std::vector<Json> seen;
  ref.snapshots(&context,
                [&](const DocumentSnapshot &snap) { seen.push_back(snap.exists ? snap.data["n"] : Json("gone")); });
  // The first snapshot comes later, on the event loop, never inside the call.
  EXPECT_TRUE(seen.empty());
  settle();
  ASSERT_EQ(seen, (std::vector<Json>{0}));

  // Three commits before the loop runs again still give three snapshots, each its own state.
  await(ref.update({{"n", 1}}));
  await(ref.update({{"n", 2}}));
  await(db().doc("live/other").set({{"n", 99}}));
  await(ref.remove());
  settle();
  EXPECT_EQ(seen, (std::vector<Json>{0, 1, 2, "gone"}));
}

TEST_P(ListenerContract, AQueryListenerFiresOnlyWhenItsResultsChange) {
  Query p4 = db().collection("students").where("grade", WhereOp::equal, "p4");
  await(db().doc("students/a").set({{"grade", "p4"}}));
  QObject context;
  std::vector<QStringList> seen;
  p4.snapshots(&context, [&](const QuerySnapshot &snap) {
    QStringList ids;
    for (const DocumentSnapshot &d : snap.docs) ids << d.id;
    seen.push_back(ids);
  });
  settle();
  await(db().doc("students/b").set({{"grade", "p4"}}));
  await(db().doc("students/c").set({{"grade", "p5"}}));              // not in the results
  await(db().doc("students/elsewhere/x/y").set({{"grade", "p4"}}));  // another collection
  await(db().doc("students/a").update({{"name", "A"}}));             // a result changed
  await(db().doc("students/b").update({{"grade", "p6"}}));
  settle();
  EXPECT_EQ(seen, (std::vector<QStringList>{{"a"}, {"a", "b"}, {"a", "b"}, {"a"}}));
}

TEST_P(ListenerContract, RemovedListenersAndDeadContextsHearNothing) {
  DocumentReference ref = db().doc("live/d");
  int removedCalls = 0;
  int contextCalls = 0;
  QObject keep;
  ListenerRegistration registration = ref.snapshots(&keep, [&](const DocumentSnapshot &) { ++removedCalls; });
  auto context = std::make_unique<QObject>();
  ref.snapshots(context.get(), [&](const DocumentSnapshot &) { ++contextCalls; });
  // Removed before the first delivery ran: not even that one arrives.
  registration.remove();
  context.reset();
  await(ref.set({{"n", 1}}));
  settle();
  EXPECT_EQ(removedCalls, 0);
  EXPECT_EQ(contextCalls, 0);
  EXPECT_FALSE(registration.isActive());
}

TEST_P(ListenerContract, ARefusedReadGoesToTheErrorCallbackAndTheListenerStays) {
  bool allowed = false;
  CloudRules::restrictForTesting(
      [&](const RuleRequest &r) { return allowed || r.operation != RuleRequest::Operation::get; });
  DocumentReference ref = db().doc("live/d");
  QObject context;
  QStringList events;
  ref.snapshots(
      &context,
      [&](const DocumentSnapshot &snap) {
        events << QStringLiteral("doc ") + json::asText(snap.data.value("n", Json()));
      },
      [&](const CloudError &error) { events << error.code(); });
  settle();
  allowed = true;
  await(ref.set({{"n", 1}}));
  settle();
  EXPECT_EQ(events, (QStringList{"permission-denied", "doc 1"}));

  QStringList invalid;
  db().collection("live").doc("a/b").snapshots(
      &context, [&](const DocumentSnapshot &) { invalid << QStringLiteral("doc"); },
      [&](const CloudError &e) { invalid << e.code(); });
  settle();
  EXPECT_EQ(invalid, QStringList{"invalid-argument"});
}
