// What only the online backend has: the wire shapes of its REST interfaces, its session kept
// across restarts, polling listeners, and what it does when the cloud is out of reach.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/firestore_requests.h"
#include "platform/cloud/firestore_values.h"
#include "platform/core/loopback_http_server.h"
#include "support/cloud_outcome.h"
#include "support/fake_firebase.h"
#include "support/open_rules.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

// Runs document, account and file operations of the online backend against a fake service or a
// bare loopback server, and judges them by failure code, by the data read back and by the fake's
// request counts. A fixture test builds its CloudApp from the fake's options, changes them where
// the case needs it, and waits for each operation in turn. Rules and clock are set through static
// calls, not through an app, so they have to be in place before the step that depends on them. Two
// apps made in one test share its root and its fake, which is how a restart or a second device is
// played. The last two tests use no server and call the wire encoders and parsers directly.
class FirebaseBackend : public testing::Test {
 protected:
  void SetUp() override { CloudRules::install(openRulesForTesting()); }
  // Declared before fake_, so it is built first and destroyed last: the root is there for as long
  // as the fake is.
  std::unique_ptr<FreshRoot> root_ = std::make_unique<FreshRoot>();
  FakeFirebase fake_;
};

// The codes of each kind of operation against a cloud that does not answer as it should.
struct Codes {
  // An empty string stands for an operation that succeeded. The order of the fields is the order
  // of the braced lists in the tests, so moving one would silently shift the expected codes.
  QString read, query, write, signIn, fileUrl, upload;
  bool operator==(const Codes &) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Codes; a
// failed comparison then prints six readable codes.
void PrintTo(const Codes &c, std::ostream *out) {
  *out << QStringList{c.read, c.query, c.write, c.signIn, c.fileUrl, c.upload}.join(QStringLiteral(" ")).toStdString();
}

// Runs the six operations one after another, each to its end before the next starts, so against a
// host that stalls their waits add up.
Codes codesOf(CloudApp &app) {
  Codes codes;
  codes.read = failureCode(app.documents()->doc(QStringLiteral("a/b")).get());
  codes.query =
      failureCode(app.documents()->collection(QStringLiteral("a")).where(QStringLiteral("n"), WhereOp::equal, 1).get());
  codes.write = failureCode(app.documents()->doc(QStringLiteral("a/b")).set(Json{{"n", 1}}));
  codes.signIn =
      failureCode(app.auth()->signInWithEmailAndPassword(QStringLiteral("a@example.com"), QStringLiteral("secret1")));
  codes.fileUrl = failureCode(app.files()->downloadUrl(QStringLiteral("a/b.txt")));
  // An upload hands back a task object, and its result() is what can be waited for. The temporary
  // lives until the end of the full expression, so it outlasts the wait.
  codes.upload =
      failureCode(app.files()->putBytes(QStringLiteral("a/b.txt"), "x", QStringLiteral("text/plain")).result());
  return codes;
}

}  // namespace

TEST_F(FirebaseBackend, AnUnreachableHostIsUnavailableAndASlowOneRunsOutOfTime) {
  // Opening a server and closing it again yields an address with a port that was just given up, so
  // a connection to it is refused at once instead of hanging.
  LoopbackHttpServer closed;
  ASSERT_TRUE(closed.listen());
  const QString closedHost = closed.url().toString();
  closed.close();
  LoopbackHttpServer stalling;
  stalling.setFallback([](const LoopbackHttpServer::Request &) { return std::nullopt; });
  ASSERT_TRUE(stalling.listen());

  // The write is plainly "unavailable" here, because without a connection nothing can have been
  // applied. Sign-in has a vocabulary of its own and reports "network-request-failed" in both
  // cases.
  const Codes unreachable{"unavailable", "unavailable", "unavailable", "network-request-failed",
                          "unavailable", "unavailable"};
  // A write that reached a service which never answered may have been applied: the caller is
  // told so, not that it failed.
  const Codes slow{"deadline-exceeded",      "deadline-exceeded", "outcome-unknown",
                   "network-request-failed", "deadline-exceeded", "deadline-exceeded"};
  const std::vector<std::tuple<const char *, QString, Codes>> cases = {
      {"nothing listens", closedHost, unreachable},
      {"accepts and never answers", stalling.url().toString(), slow},
  };
  for (const auto &[name, host, expected] : cases) {
    CloudOptions options = fake_.options();
    options.emulatorHost = host;
    // The stalling host is given up when this time runs out, so a small value keeps its six calls
    // short.
    options.requestTimeoutMs = 300;
    const std::shared_ptr<CloudApp> app = CloudApp::initialize(options);
    EXPECT_EQ(codesOf(*app), expected) << name;
  }
}

// Two setups that must be turned down before any request goes out: a reachable host without a
// project, and a complete project whose host is remote and spoken to over plain http. Callers meet
// the same codes as for an unreachable host, so they need no extra case.
TEST_F(FirebaseBackend, WithoutAProjectOrOnAPlainRemoteHostNothingIsSent) {
  CloudOptions unset;
  unset.backend = QStringLiteral("firebase");
  unset.emulatorHost = fake_.url().toString();
  CloudOptions inTheClear = fake_.options();
  inTheClear.emulatorHost = QStringLiteral("http://cloud.example.org:8080");
  for (const CloudOptions &options : {unset, inTheClear}) {
    const std::shared_ptr<CloudApp> app = CloudApp::initialize(options);
    EXPECT_EQ(codesOf(*app), (Codes{"unavailable", "unavailable", "unavailable", "network-request-failed",
                                    "unavailable", "unavailable"}));
  }
  // The host of the first setup is the fake itself, so a request sent without a project would be
  // counted here.
  EXPECT_EQ(fake_.requestCount(), 0);
}

// The second app stands for the restarted program: it gets no credentials and must find the user
// in what the first one kept. The owner rule then makes a successful read the proof that its token
// was renewed.
TEST_F(FirebaseBackend, TheSessionOutlivesARestartAndItsTokenIsRenewedBeforeItExpires) {
  const QDateTime start = QDateTime::currentDateTime();
  // Fixed before the sign-up, so that the token's lifetime is reckoned from a known moment and can
  // be outrun below without waiting.
  Clock::setFixedNowForTesting(start);
  const std::shared_ptr<CloudApp> first = CloudApp::initialize(fake_.options());
  const CloudUser user =
      await(first->auth()->createUserWithEmailAndPassword(QStringLiteral("s@example.com"), QStringLiteral("secret1")));
  // Only the owner reads its own document, so a request with a stale token is refused.
  CloudRules::restrictForTesting([](const RuleRequest &r) { return r.path == QStringLiteral("own/") + r.uid; });
  await(first->documents()->doc(QStringLiteral("own/") + user.uid).set(Json{{"n", 1}}));

  const std::shared_ptr<CloudApp> again = CloudApp::initialize(fake_.options());
  EXPECT_EQ(again->auth()->currentUser(), user);
  // Firebase ID tokens last an hour. Two hours on, 7200 s against 3600 s, the kept token is past
  // its time, and the read below has to fetch a new one first.
  Clock::setFixedNowForTesting(start.addSecs(2 * 60 * 60));
  EXPECT_EQ(await(again->documents()->doc(QStringLiteral("own/") + user.uid).get()).data, (Json{{"n", 1}}));

  await(again->auth()->signOut());
  // A third app looks again, because signing out has to remove the kept session and not just the
  // user held in memory.
  EXPECT_FALSE(CloudApp::initialize(fake_.options())->auth()->currentUser().has_value());
}

// One listener on a document and one on a query, both started before the document exists, so that
// each has a first snapshot without it and a second one with it.
TEST_F(FirebaseBackend, ListenersSeeWhatAnotherDeviceWrites) {
  CloudOptions options = fake_.options();
  options.pollIntervalMs = 10;
  options.pollMaxIntervalMs = 40;
  const std::shared_ptr<CloudApp> app = CloudApp::initialize(options);
  // The registrations returned below are dropped and the listeners go on all the same; this object
  // is what they are bound to.
  QObject context;
  std::vector<Json> doc;
  QStringList query;
  // A missing document still gives a snapshot, with exists false. It is noted as "missing", to
  // tell it from a document without the field "n".
  app->documents()->doc(QStringLiteral("live/d")).snapshots(&context, [&](const DocumentSnapshot &s) {
    doc.push_back(s.exists ? s.data.value("n", Json()) : Json("missing"));
  });
  app->documents()
      ->collection(QStringLiteral("live"))
      .where(QStringLiteral("n"), WhereOp::greaterThan, 1)
      .snapshots(&context, [&](const QuerySnapshot &s) {
        // One string for each snapshot: an empty result adds an empty string, so it still counts
        // as a snapshot that arrived.
        QStringList ids;
        for (const DocumentSnapshot &d : s.docs) ids << d.id;
        query << ids.join(QLatin1Char(','));
      });
  // Both first snapshots must be in before the write. Otherwise a first one could already hold the
  // document, and its list would never reach two entries.
  ASSERT_TRUE(eventually([&] { return doc.size() == 1 && query.size() == 1; }));
  // Written straight into the fake, past the app, so that polling is the way the app learns of it.
  // The value 5 also meets the query's condition of more than 1.
  fake_.writeDirectly(QStringLiteral("live/d"), Json{{"n", 5}});
  ASSERT_TRUE(eventually([&] { return doc.size() == 2 && query.size() == 2; }));
  EXPECT_EQ(doc, (std::vector<Json>{"missing", 5}));
  EXPECT_EQ(query, (QStringList{QString(), QStringLiteral("d")}));
}

// Counts billed reads by target to show the saving: an idle list asks for the small mark of its
// collection, and runs its query again when the mark tells of a change.
TEST_F(FirebaseBackend, AMarkedListReadsOnlyItsMarkWhileIdleAndSeesAnotherDevicesChangesAtItsNextPoll) {
  CloudRuleSet rules = openRulesForTesting();
  rules.changeMarked(QStringLiteral("posts"));
  CloudRules::install(std::move(rules));
  // Stored before marks were kept: no mark stands for it.
  fake_.writeDirectly(QStringLiteral("posts/old"), Json{{"n", 0}});
  CloudOptions options = fake_.options();
  // With both bounds equal the interval cannot stretch while nothing happens, so polls keep coming
  // quickly in the idle part too.
  options.pollIntervalMs = options.pollMaxIntervalMs = 10;
  const std::shared_ptr<CloudApp> reader = CloudApp::initialize(options);
  const std::shared_ptr<CloudApp> writer = CloudApp::initialize(fake_.options());
  await(writer->auth()->createUserWithEmailAndPassword(QStringLiteral("w@example.com"), QStringLiteral("secret1")));
  // A target that was not read yet has no entry, and value() then gives 0, so the counters work
  // from the start.
  const auto markReads = [&] { return fake_.billedReadsByTarget().value(QStringLiteral("change_marks/posts/shards")); };
  const auto queryReads = [&] { return fake_.billedReadsByTarget().value(QStringLiteral("posts")); };

  // Two lists of one collection: opened together, they read its mark once between them.
  QObject context;
  // Newest first: the callback puts its text in front, so seen.front() is the latest state of the
  // list.
  QStringList seen;
  int numbered = 0;
  reader->documents()->collection(QStringLiteral("posts")).snapshots(&context, [&](const QuerySnapshot &s) {
    QStringList docs;
    for (const DocumentSnapshot &d : s.docs) docs << d.id + QLatin1Char('=') + QString::number(d.data.value("n", 0));
    seen = QStringList{docs.join(QLatin1Char(','))} + seen;
  });
  reader->documents()
      ->collection(QStringLiteral("posts"))
      .where(QStringLiteral("n"), WhereOp::greaterThanOrEqual, 0)
      .snapshots(&context, [&](const QuerySnapshot &) { ++numbered; });
  ASSERT_TRUE(eventually([&] { return !seen.isEmpty() && numbered > 0; }));
  EXPECT_EQ(seen.front(), QStringLiteral("old=0"));
  // No mark exists yet, but Firestore bills a query that finds nothing as one read.
  EXPECT_EQ(markReads(), 1);
  // Each of the two lists ran its query once and got the one document posts/old: 2 x 1 = 2.
  EXPECT_EQ(queryReads(), 2);

  // Each change by another device shows at the first poll after it (or the one already under
  // way while it was written).
  const DocumentReference post = writer->documents()->doc(QStringLiteral("posts/p1"));
  // The changes are kept as functions because a QCoro task starts running as soon as it is made;
  // tasks stored here would all write at once. The vector also keeps the lambdas alive while their
  // coroutines use the captured reference.
  const std::vector<std::pair<std::function<QCoro::Task<>()>, QString>> changes = {
      {[&]() -> QCoro::Task<> {
         const Json fields{{"n", 1}};  // apart from the co_await, which GCC cannot keep a braced literal across
         co_await post.set(fields);
       },
       QStringLiteral("old=0,p1=1")},
      {[&]() -> QCoro::Task<> {
         const Json fields{{"n", 2}};  // apart from the co_await, which GCC cannot keep a braced literal across
         co_await post.update(fields);
       },
       QStringLiteral("old=0,p1=2")},
      {[&]() -> QCoro::Task<> { co_await post.remove(); }, QStringLiteral("old=0")},
  };
  for (const auto &[change, after] : changes) {
    await(change());
    const int before = markReads();
    // The copy "after = after" gives the lambda a variable of its own, since not all compilers let
    // a structured binding be captured by default.
    ASSERT_TRUE(eventually([&, after = after] { return seen.front() == after; })) << after.toStdString();
    // Arriving in the end is not enough: the bound on mark reads since the write makes a list that
    // needs many polls to catch up fail.
    EXPECT_LE(markReads() - before, 4) << after.toStdString();
  }

  // Idle, a poll reads the mark alone, and never the whole query.
  const int marksBefore = markReads();
  const int queriesBefore = queryReads();
  // Waits for 30 more mark reads instead of a fixed time, so that many idle polls have certainly
  // happened before the query count is compared.
  ASSERT_TRUE(eventually([&] { return markReads() >= marksBefore + 30; }));
  EXPECT_EQ(queryReads(), queriesBefore);
}

// Reads the same document singly and through a query, so both ways of decoding an answer are
// covered.
TEST_F(FirebaseBackend, NotANumberAndTheInfinitiesAreStoredAndReadBackAsTheServiceKeepsThem) {
  const std::shared_ptr<CloudApp> app = CloudApp::initialize(fake_.options());
  const double infinity = std::numeric_limits<double>::infinity();
  const Json numbers{{"nan", std::numeric_limits<double>::quiet_NaN()}, {"up", infinity}, {"down", -infinity}};
  await(app->documents()->doc(QStringLiteral("values/d")).set(numbers));
  const DocumentSnapshot read = await(app->documents()->doc(QStringLiteral("values/d")).get());
  const QuerySnapshot listed = await(app->documents()->collection(QStringLiteral("values")).get());
  // Stops the test here if the list is empty, because front() below would then be undefined.
  ASSERT_EQ(listed.docs.size(), 1u);
  for (const Json &data : {read.data, listed.docs.front().data}) {
    ASSERT_TRUE(data.value("nan", Json()).is_number_float()) << data.dump();
    // NaN differs from itself, so it is tested with isnan() where the infinities can be compared.
    // The assertion before it matters: the [] operator on a const object needs the key to exist.
    EXPECT_TRUE(std::isnan(data["nan"].get<double>()));
    EXPECT_EQ(data.value("up", Json()), Json(infinity));
    EXPECT_EQ(data.value("down", Json()), Json(-infinity));
  }
}

// Checks each pair in both directions, so what the encoder writes is also what the decoder
// understands.
TEST(FirestoreWire, ValuesAndFieldPathsTravelInTheServiceShapes) {
  // Integers travel as text to keep all 64 bits: 9007199254740993 is 2^53 + 1, which a double
  // would turn into 9007199254740992. Doubles travel as plain numbers, so 3 and 3.0 take different
  // shapes.
  const std::vector<std::pair<Json, Json>> values = {
      {3, {{"integerValue", "3"}}},
      {9007199254740993LL, {{"integerValue", "9007199254740993"}}},
      {3.0, {{"doubleValue", 3.0}}},
      {nullptr, {{"nullValue", nullptr}}},
      {false, {{"booleanValue", false}}},
      {"نص", {{"stringValue", "نص"}}},
      {Json::array({1, "a"}), {{"arrayValue", {{"values", {{{"integerValue", "1"}}, {{"stringValue", "a"}}}}}}}},
      {Json{{"k", true}}, {{"mapValue", {{"fields", {{"k", {{"booleanValue", true}}}}}}}}},
      {Timestamp::fromMicros(1765780200123456).toJson(), {{"timestampValue", "2025-12-15T06:30:00.123456Z"}}},
  };
  for (const auto &[value, wire] : values) {
    EXPECT_EQ(firestore_values::toValue(value), wire) << value.dump();
    EXPECT_EQ(firestore_values::fromValue(wire), value) << wire.dump();
  }
  // The offset is taken off, 08:30 at +02:00 being 06:30 UTC, and digits past the microsecond are
  // cut, not rounded: .123456789 gives 123456, not 123457.
  EXPECT_EQ(firestore_values::parseTime(QStringLiteral("2025-12-15T08:30:00.123456789+02:00"))->microsSinceEpoch(),
            1765780200123456);
  // JSON has no NaN or infinity: the schema carries them as texts, and reads them back.
  const double infinity = std::numeric_limits<double>::infinity();
  for (const auto &[number, text] : std::vector<std::pair<double, const char *>>{
           {infinity, "Infinity"}, {-infinity, "-Infinity"}, {std::numeric_limits<double>::quiet_NaN(), "NaN"}}) {
    EXPECT_EQ(firestore_values::toValue(number), (Json{{"doubleValue", text}}));
    const Json back = firestore_values::fromValue(Json{{"doubleValue", text}});
    ASSERT_TRUE(back.is_number_float()) << text;
    EXPECT_TRUE(std::isnan(number) ? std::isnan(back.get<double>()) : back.get<double>() == number) << text;
  }

  // A segment of letters, digits and underscores that does not start with a digit goes bare;
  // others are put in backticks, with a backslash before a backtick or backslash inside. The
  // quotes keep the single segment "v1.2" apart from the two segments "v1" and "2".
  const std::vector<std::pair<QStringList, QString>> paths = {
      {{"stats", "likes"}, "stats.likes"}, {{"v1.2"}, "`v1.2`"}, {{"a`b\\c"}, "`a\\`b\\\\c`"}, {{"_ok9"}, "_ok9"},
      {{"9x", "نص"}, "`9x`.`نص`"},
  };
  for (const auto &[segments, text] : paths) {
    EXPECT_EQ(firestore_values::encodeFieldPath(FieldPath::of(segments)), text);
    EXPECT_EQ(firestore_values::parseFieldPath(text), FieldPath::of(segments)) << text.toStdString();
  }
  // In turn: no segment at all, an empty one in the middle, a quote never closed, an empty one at
  // the end, and a quote opening inside a bare segment.
  for (const char *bad : {"", "a..b", "`open", "a.", "x`y`"})
    EXPECT_FALSE(firestore_values::parseFieldPath(QString::fromUtf8(bad))) << bad;
}

// One update holds a plain value, a deletion and three transforms, because the wire format puts
// these in three different places.
TEST(FirestoreWire, AnUpdateSendsItsMaskItsTransformsAndItsGuard) {
  DocumentWrite write;
  write.kind = DocumentWrite::Kind::update;
  write.path = QStringLiteral("teachers/t1");
  // FieldPath(...) splits its text at dots, so "profile.bio" names a field inside a map.
  // FieldPath::of() takes finished segments, so "v1.2" stays one field.
  write.updates = {{FieldPath(QStringLiteral("profile.bio")), "y"},
                   {FieldPath(QStringLiteral("at")), FieldValue::serverTimestamp()},
                   {FieldPath(QStringLiteral("gone")), FieldValue::deleteField()},
                   {FieldPath(QStringLiteral("likes")), FieldValue::increment(1)},
                   {FieldPath::of({QStringLiteral("v1.2")}), FieldValue::arrayUnion({"a"})}};
  const QString root = firestore_requests::documentsRoot(QStringLiteral("p"));
  // A field named in the mask but absent from "fields" is deleted, which is how "gone" travels.
  // Transformed fields stay out of the mask and keep the order of the updates.
  const Json expected = Json::parse(R"({
    "update": {"name": "projects/p/databases/(default)/documents/teachers/t1",
               "fields": {"profile": {"mapValue": {"fields": {"bio": {"stringValue": "y"}}}}}},
    "updateMask": {"fieldPaths": ["profile.bio", "gone"]},
    "updateTransforms": [{"fieldPath": "at", "setToServerValue": "REQUEST_TIME"},
                         {"fieldPath": "likes", "increment": {"integerValue": "1"}},
                         {"fieldPath": "`v1.2`", "appendMissingElements": {"values": [{"stringValue": "a"}]}}],
    "currentDocument": {"updateTime": "2025-12-15T06:30:00.000001Z"}})");
  // The guard must carry the time to the microsecond: 1765780200000001 becomes .000001Z, and a
  // shortened time would no longer match the stored one.
  EXPECT_EQ(firestore_requests::encodeWrite(write, root,
                                            WritePrecondition{write.path, Timestamp::fromMicros(1765780200000001)}),
            expected);

  DocumentWrite removal;
  removal.kind = DocumentWrite::Kind::remove;
  removal.path = QStringLiteral("teachers/t1");
  // A precondition without a time means that the document must not exist, hence "exists": false in
  // place of an "updateTime".
  EXPECT_EQ(
      firestore_requests::encodeWrite(removal, root, WritePrecondition{removal.path, std::nullopt}),
      Json::parse(
          R"({"delete": "projects/p/databases/(default)/documents/teachers/t1", "currentDocument": {"exists": false}})"));
}
