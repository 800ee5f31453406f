/*
 * Checks what documents do when they are written, read back, merged, batched and run in
 * transactions, as parameterised tests, so every backend the suite is instantiated for must give
 * the same answers. A test seeds its documents through db(), drives the asynchronous calls to
 * their end with await, and compares the stored data; expected failures go through failureCode,
 * which yields the error's code as text. Steps inside a test mostly share one document and build
 * on what earlier steps left there, so their order matters. The transaction tests near the end
 * pass in coroutine bodies that can run more than once.
 */
#include "cloud_contract.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/document_size.h"
#include "platform/core/clock.h"

class DocumentsContract : public CloudContract {};
ON_EVERY_CLOUD_BACKEND(DocumentsContract);

TEST_P(DocumentsContract, ValuesKeepTheirKindsThroughAWriteAndARead) {
  // The last three digits lie below a millisecond, so a backend that passes times through
  // milliseconds would return .123 instead of .123456.
  const Timestamp when = Timestamp::fromMicros(1765780200123456);
  // 9007199254740993 is 2^53 + 1, which a double cannot hold: stored as a real it would come back
  // as 9007199254740992.
  const Json data = {
      {"int", 3},           {"real", 3.0},   {"big", 9007199254740993LL},      {"null", nullptr},
      {"text", "نص"},       {"flag", false}, {"list", {1, "a", {{"k", 2.5}}}}, {"map", {{"inner", {{"deep", 1}}}}},
      {"at", when.toJson()}};
  DocumentReference ref = db().collection("kinds").doc("one");
  await(ref.set(data));
  const DocumentSnapshot snap = await(ref.get());
  ASSERT_TRUE(snap.exists);
  EXPECT_EQ(snap.id, QStringLiteral("one"));
  EXPECT_EQ(snap.path, QStringLiteral("kinds/one"));
  EXPECT_EQ(snap.data, data);
  // Json compares 3 and 3.0 as equal, so the whole-data comparison above cannot notice an integer
  // turned real; the kinds need their own checks.
  EXPECT_TRUE(snap.data["int"].is_number_integer());
  EXPECT_TRUE(snap.data["real"].is_number_float());
  // A stored null is a present field, distinct from a field that was never written.
  EXPECT_TRUE(snap.data.contains("null"));
  EXPECT_FALSE(snap.data.contains("absent"));
  EXPECT_EQ(Timestamp::fromJson(snap.data["at"])->microsSinceEpoch(), 1765780200123456);
  EXPECT_EQ(Timestamp::fromJson(snap.data["at"])->toIsoUtc(), QStringLiteral("2025-12-15T06:30:00.123456Z"));

  // Reading an absent document is not an error: the snapshot arrives with exists false and still
  // carries the id it was asked for.
  const DocumentSnapshot missing = await(db().doc("kinds/none").get());
  EXPECT_FALSE(missing.exists);
  EXPECT_EQ(missing.id, QStringLiteral("none"));
}

TEST_P(DocumentsContract, SetReplacesMergeKeepsAndUpdateChangesNamedFields) {
  DocumentReference ref = db().doc("teachers/t1");
  await(ref.set({{"name", "A"}, {"profile", {{"bio", "x"}, {"city", "Cairo"}}}, {"tags", {"a"}}}));

  // Merging goes down into maps: only profile.city changes, while profile.bio, name and tags stay.
  await(ref.set({{"profile", {{"city", "Giza"}}}, {"extra", 1}}, SetOptions::withMerge()));
  EXPECT_EQ(await(ref.get()).data,
            (Json{{"name", "A"}, {"profile", {{"bio", "x"}, {"city", "Giza"}}}, {"tags", {"a"}}, {"extra", 1}}));

  // A dotted key reaches into the map; a map value replaces the whole field.
  await(ref.update({{"profile.bio", "y"}, {"tags", Json::array()}}));
  EXPECT_EQ(
      await(ref.get()).data,
      (Json{{"name", "A"}, {"profile", {{"bio", "y"}, {"city", "Giza"}}}, {"tags", Json::array()}, {"extra", 1}}));
  await(ref.update({{"profile", {{"only", true}}}}));
  EXPECT_EQ(await(ref.get()).data["profile"], (Json{{"only", true}}));

  // A field name holding a dot is one segment.
  await(ref.updateFields({{FieldPath::of({"v1.2"}), 7}}));
  EXPECT_EQ(await(ref.get()).data["v1.2"], 7);

  // Without the merge option the write drops every field it does not name, here also "v1.2" and
  // profile.
  await(ref.set({{"fresh", true}}));
  EXPECT_EQ(await(ref.get()).data, (Json{{"fresh", true}}));

  // Unlike set, update needs the document to exist and never creates it.
  EXPECT_EQ(failureCode(db().doc("teachers/none").update({{"a", 1}})), QStringLiteral("not-found"));
  await(ref.remove());
  EXPECT_FALSE(await(ref.get()).exists);
  // Removing what is not there succeeds.
  await(ref.remove());
}

TEST_P(DocumentsContract, FieldValuesResolveAtCommit) {
  // Fixing the clock, in milliseconds, gives the server timestamp further down a known value.
  Clock::setFixedNowForTesting(QDateTime::fromMSecsSinceEpoch(1765780200000));
  DocumentReference ref = db().doc("stats/s");
  await(ref.set({{"i", 1}, {"r", 1.5}, {"list", {"a", "b", 1}}, {"gone", 1}, {"text", "x"}}));

  struct Case {
    const char *name;
    Json update;
    Json expectField;
    // Top-level key to read back. It can differ from the key in update: "m.count" is written, but
    // the whole map "m" is compared.
    const char *field;
  };
  // The cases run in order on one document and later ones rely on earlier results. "i" goes 1, 3,
  // 3.5. The list goes from a, b, 1 to a, b, 1, c, since b is present and 1.0 equals the stored 1;
  // removing a and 1 then leaves b, c.
  const std::vector<Case> cases = {
      {"integer increment stays integer", {{"i", FieldValue::increment(2)}}, 3, "i"},
      {"real increment", {{"r", FieldValue::increment(0.25)}}, 1.75, "r"},
      {"real step makes an integer real", {{"i", FieldValue::increment(0.5)}}, 3.5, "i"},
      {"increment of a missing field starts from the step", {{"n", FieldValue::increment(5)}}, 5, "n"},
      {"increment of text replaces it", {{"text", FieldValue::increment(1)}}, 1, "text"},
      {"increment inside a map", {{"m.count", FieldValue::increment(1)}}, Json{{"count", 1}}, "m"},
      {"union appends only new elements",
       {{"list", FieldValue::arrayUnion({"b", "c", 1.0})}},
       Json{"a", "b", 1, "c"},
       "list"},
      {"remove takes every equal element", {{"list", FieldValue::arrayRemove({"a", 1})}}, Json{"b", "c"}, "list"},
      {"union of a missing field", {{"new", FieldValue::arrayUnion({1})}}, Json{1}, "new"},
  };
  for (const Case &c : cases) {
    await(ref.update(c.update));
    EXPECT_EQ(await(ref.get()).data[c.field], c.expectField) << c.name;
  }
  // The server time is the commit time of the write, from the app clock.
  await(ref.update({{"at", FieldValue::serverTimestamp()}}));
  const DocumentSnapshot stamped = await(ref.get());
  ASSERT_TRUE(Timestamp::isTimestamp(stamped.data["at"]));
  // The field and the snapshot's update time must be the very same instant, not two separate
  // readings of the clock.
  EXPECT_EQ(stamped.data["at"], stamped.updateTime->toJson());
  // The tolerance is 1000 microseconds, one millisecond. Values of this size are below 2^53, so
  // the cast to double loses nothing.
  EXPECT_NEAR(static_cast<double>(Timestamp::fromJson(stamped.data["at"])->microsSinceEpoch()), 1765780200000000.0,
              1000.0);

  await(ref.update({{"gone", FieldValue::deleteField()}}));
  EXPECT_FALSE(await(ref.get()).data.contains("gone"));

  // Delete is only meaningful where other fields stay.
  EXPECT_EQ(failureCode(ref.set({{"x", FieldValue::deleteField()}})), QStringLiteral("invalid-argument"));
  // The inner braces make a one-element array, and an increment is refused inside an array.
  EXPECT_EQ(failureCode(ref.set({{"x", {FieldValue::increment(1)}}})), QStringLiteral("invalid-argument"));
  // With merge, deleteField is accepted, even for a field the document never had, and an increment
  // of the absent "fresh" starts from its step, 2.
  await(ref.set({{"fresh", FieldValue::increment(2)},
                 {"at", FieldValue::serverTimestamp()},
                 {"merged", FieldValue::deleteField()}},
                SetOptions::withMerge()));
  const Json after = await(ref.get()).data;
  EXPECT_EQ(after["fresh"], 2);
  EXPECT_FALSE(after.contains("merged"));
}

TEST_P(DocumentsContract, InvalidIdsFailAndTouchNoOtherDocument) {
  await(db().doc("teachers/t1").set({{"keep", true}}));
  await(db().doc("teachers/t1/private/x").set({{"keep", true}}));
  // "t1/private/x" is the dangerous one: pasted into the path unchecked it would reach the
  // document seeded above. The last id is one character over the 1500 that are still accepted
  // below.
  const std::vector<QString> badIds = {QString(), QStringLiteral("t1/private/x"), QStringLiteral(".."),
                                       QStringLiteral("."), QString(1501, QLatin1Char('a'))};
  for (const QString &id : badIds) {
    DocumentReference ref = db().collection("teachers").doc(id);
    EXPECT_FALSE(ref.isValid()) << id.left(20).toStdString();
    EXPECT_EQ(failureCode(ref.get()), QStringLiteral("invalid-argument"));
    EXPECT_EQ(failureCode(ref.set({{"keep", false}})), QStringLiteral("invalid-argument"));
    EXPECT_EQ(failureCode(ref.remove()), QStringLiteral("invalid-argument"));
    // Invalidity carries on through a subcollection taken from the bad reference, so the query
    // fails too.
    EXPECT_EQ(failureCode(db().collection("teachers").doc(id).collection("c").get()),
              QStringLiteral("invalid-argument"));
  }
  EXPECT_TRUE(db().collection("teachers").doc(QString(1500, QLatin1Char('a'))).isValid());
  // Two segments name a document, so such a path cannot serve as a collection.
  EXPECT_EQ(failureCode(db().collection("teachers/t1").get()), QStringLiteral("invalid-argument"));
  // Both seeds still hold true, so none of the refused set and remove calls reached them.
  EXPECT_EQ(await(db().doc("teachers/t1").get()).data, (Json{{"keep", true}}));
  EXPECT_EQ(await(db().doc("teachers/t1/private/x").get()).data, (Json{{"keep", true}}));
}

TEST_P(DocumentsContract, AutoIdsAndSubcollectionsAreSeparate) {
  CollectionReference posts = db().collection("teachers").doc("t1").collection("posts");
  const DocumentReference a = await(posts.add({{"n", 1}}));
  // doc() without an id only makes a reference with a fresh id and writes nothing, which is why
  // the count below is 1.
  const DocumentReference b = posts.doc();
  EXPECT_EQ(a.id().size(), 20);
  EXPECT_NE(a.id(), b.id());
  EXPECT_EQ(a.path(), QStringLiteral("teachers/t1/posts/") + a.id());
  await(db().doc("teachers/t2/posts/p").set({{"n", 2}}));
  EXPECT_EQ(await(posts.get()).size(), 1);
  // Online, a query of every "posts" collection needs the field's index across them.
  CloudRuleSet rules = openRulesForTesting();
  rules.collectionGroupIndex(QStringLiteral("posts"), QueryIndexField::ascending(QStringLiteral("n")));
  CloudRules::install(std::move(rules));
  EXPECT_EQ(await(db().collectionGroup("posts").where("n", WhereOp::equal, 2).get()).docs.at(0).path,
            QStringLiteral("teachers/t2/posts/p"));
  // A parent document need not exist for its subcollection to hold documents.
  EXPECT_FALSE(await(db().doc("teachers/t1").get()).exists);
}

TEST_P(DocumentsContract, AFailingBatchWritesNothing) {
  await(db().doc("c/a").set({{"v", 1}}));
  WriteBatch bad = db().batch();
  // The two valid writes come before the failing update, so a backend that applies writes one by
  // one would leave c/a at 2 and create c/b.
  bad.set(db().doc("c/a"), {{"v", 2}}).set(db().doc("c/b"), {{"v", 2}}).update(db().doc("c/missing"), {{"v", 2}});
  EXPECT_EQ(failureCode(bad.commit()), QStringLiteral("not-found"));
  WriteBatch badId = db().batch();
  badId.set(db().doc("c/a"), {{"v", 3}}).remove(db().collection("c").doc("x/y"));
  EXPECT_EQ(failureCode(badId.commit()), QStringLiteral("invalid-argument"));
  EXPECT_EQ(await(db().doc("c/a").get()).data, (Json{{"v", 1}}));
  EXPECT_FALSE(await(db().doc("c/b").get()).exists);

  WriteBatch good = db().batch();
  // Later writes in a batch see earlier ones: the update finds c/b only because the set precedes
  // it, and raises v from 1 to 2.
  good.set(db().doc("c/b"), {{"v", 1}})
      .update(db().doc("c/b"), {{"v", FieldValue::increment(1)}})
      .remove(db().doc("c/a"));
  await(good.commit());
  EXPECT_EQ(await(db().doc("c/b").get()).data, (Json{{"v", 2}}));
  EXPECT_FALSE(await(db().doc("c/a").get()).exists);
}

// A document is at most 1 MiB as the online service counts it (its path, its field names and
// values, 32 more), on this machine too: a larger one fails the whole batch with the online
// service's own code, whose sentence the user reads.
TEST_P(DocumentsContract, ADocumentOverTheOnlineLimitIsRefusedWithTheOnlinesCode) {
  const QString path = QStringLiteral("big/one");
  // The path (4 and 4 bytes, with 16), the field name "t" (2), the text and its 1, and 32.
  const qint64 overhead = 4 + 4 + 16 + 2 + 1 + 32;
  const Json largest{{"t", std::string(document_size::kMaxBytes - overhead, 'x')}};
  // Ties the hand count to storedBytes; the write that follows shows that a document of exactly
  // the limit is accepted.
  EXPECT_EQ(document_size::storedBytes(path, largest), document_size::kMaxBytes);
  await(db().doc(path).set(largest));
  const Json tooLarge{{"t", std::string(document_size::kMaxBytes - overhead + 1, 'x')}};
  WriteBatch batch = db().batch();
  // The small valid write goes first, so its absence afterwards proves that the whole batch was
  // refused.
  batch.set(db().doc("big/two"), {{"v", 1}}).set(db().doc(path), tooLarge);
  // capture keeps the error as a value, so both its code and its sentence can be checked.
  const auto outcome = runTask(capture(batch.commit()));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->code(), QStringLiteral("invalid-argument"));
  EXPECT_EQ(cloud_error_text::sentence(*outcome.error), QStringLiteral(u"البيانات المرسلة غير صالحة."));
  EXPECT_FALSE(await(db().doc("big/two").get()).exists);
  // Growing a stored document past the limit fails alike, and it stays as it was.
  EXPECT_EQ(failureCode(db().doc(path).update({{"more", "y"}})), QStringLiteral("invalid-argument"));
  EXPECT_EQ(await(db().doc(path).get()).data, largest);
}

namespace {
// Reads the counter, lets the other transaction run, then writes the read value plus one.
QCoro::Task<Json> slowIncrement(Transaction &tx, DocumentReference ref, int *attempts) {
  // Counted before the read, so a run that later loses to a conflict is included.
  ++*attempts;
  const DocumentSnapshot snap = co_await tx.get(ref);
  // Suspending between read and write lets both transactions read the same count; without the
  // pause the first could finish before the second reads, and no conflict would arise.
  co_await Clock::sleep(15);
  const qint64 next = snap.data.value("count", 0LL) + 1;
  tx.set(ref, {{"count", next}});
  co_return next;
}

QCoro::Task<> bothTransactions(Documents &db, DocumentReference ref, int *attempts, std::vector<Json> *results) {
  // The lambda only forwards: ref is copied into the coroutine's own frame, so each run is
  // independent of the closure. The attempts pointer must stay valid until both transactions end.
  auto body = [ref, attempts](Transaction &tx) { return slowIncrement(tx, ref, attempts); };
  // QCoro tasks start when called, so both transactions are under way before the first co_await.
  // Results are stored in start order, not in order of completion.
  QCoro::Task<Json> first = db.runTransaction(body);
  QCoro::Task<Json> second = db.runTransaction(body);
  results->push_back(co_await std::move(first));
  results->push_back(co_await std::move(second));
}
}  // namespace

TEST_P(DocumentsContract, ConcurrentTransactionsBothCount) {
  DocumentReference ref = db().doc("counters/c");
  await(ref.set({{"count", 0}}));
  int attempts = 0;
  std::vector<Json> results;
  await(bothTransactions(db(), ref, &attempts, &results));
  EXPECT_EQ(await(ref.get()).data["count"], 2);
  // A lost update would show as 1 and 1 with a final count of 1.
  EXPECT_EQ(results, (std::vector<Json>{1, 2}));
  // The loser saw a conflict and ran again on fresh data.
  EXPECT_EQ(attempts, 3);
}

TEST_P(DocumentsContract, ATransactionOnAMissingDocumentCreatesIt) {
  DocumentReference ref = db().doc("counters/new");
  // This lambda is itself a coroutine and uses its captured ref after a suspension, so the closure
  // must outlive the run; awaiting within the same expression keeps it alive.
  const Json result = await(db().runTransaction([ref](Transaction &tx) -> QCoro::Task<Json> {
    const DocumentSnapshot snap = co_await tx.get(ref);
    tx.set(ref, {{"exists", snap.exists}});
    co_return snap.exists;
  }));
  EXPECT_EQ(result, false);
  // The stored false is what the transaction saw before its own write, while the document itself
  // now exists.
  EXPECT_EQ(await(ref.get()).data, (Json{{"exists", false}}));
}
