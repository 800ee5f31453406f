// The online backend against what the service answers besides success: every form of its error
// bodies, a refused query in a listener, passing refusals sent again (and commits only where
// nothing was applied), tokens refused before their time, and an upload cut off half way.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryFile>
#include <algorithm>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/cloud_retry.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/commit_outcome.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/firebase_documents.h"
#include "platform/cloud/firebase_files.h"
#include "platform/core/http_client.h"
#include "support/cloud_outcome.h"
#include "support/fake_firebase.h"
#include "support/fake_http_endpoint.h"
#include "support/open_rules.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

// Sets up a fault, runs one operation against it, and checks what the caller meets, what ends up
// stored and often how many requests were sent. Most tests use a stateful fake that is told how to
// treat its coming calls; the tests of error forms script whole answers on a bare endpoint
// instead. A fault waits for the next call of its kind, so anything a test needs, such as an
// account or a first value, must be in place before the fault is set. An empty failure code means
// success throughout.
class FirebaseFaults : public testing::Test {
 protected:
  void SetUp() override {
    CloudRules::install(openRulesForTesting());
    app_ = CloudApp::initialize(fake_.options());
  }
  Documents &db() { return *app_->documents(); }

  // Members go in reverse order: this hold on the app is released first, then the fake it talks
  // to, then the root.
  std::unique_ptr<FreshRoot> root_ = std::make_unique<FreshRoot>();
  FakeFirebase fake_;
  std::shared_ptr<CloudApp> app_;
};

// What a caller meets: the code, and the sentence a screen shows for it.
struct Met {
  // Both strings stay empty when the operation succeeds.
  QString code;
  QString sentence;
  bool operator==(const Met &) const = default;
};
void PrintTo(const Met &m, std::ostream *out) { *out << m.code.toStdString() << " / " << m.sentence.toStdString(); }

// Takes over the task, runs it to its end and turns a thrown error into a value. The result of a
// success is dropped, so tests that need the data await the task themselves.
template <typename T>
Met metBy(QCoro::Task<T> &&task) {
  auto outcome = runTask(capture(std::move(task)));
  if (!outcome.error) return {};
  // The sentence is made from the error itself, not from its code, because an error can carry
  // more: a refusal with a long wait names the minutes.
  return {outcome.error->code(), cloud_error_text::sentence(*outcome.error)};
}

// The online backend pointed at a stand-in that answers as scripted.
std::shared_ptr<CloudApp> onlineAppAt(const FakeHttpEndpoint &service) {
  CloudOptions options;
  options.backend = QStringLiteral("firebase");
  options.apiKey = QString::fromLatin1(FakeFirebase::kApiKey);
  options.projectId = QString::fromLatin1(FakeFirebase::kProject);
  options.storageBucket = QString::fromLatin1(FakeFirebase::kBucket);
  options.emulatorHost = service.url().toString();
  return CloudApp::initialize(options);
}

// The sentence depends on the service as well as on the code, so account failures have a helper of
// their own.
Met met(const char *code) { return {QString::fromLatin1(code), cloud_error_text::sentence("documents", code)}; }
Met metAccount(const char *code) { return {QString::fromLatin1(code), cloud_error_text::sentence("auth", code)}; }

// The project in this path has to be the one onlineAppAt() passes, or the app would ask for a path
// that has no scripted answer.
const QString kQueryPath = QStringLiteral("/v1/projects/tarnavelo-test/databases/(default)/documents:runQuery");
const QString kSignInPath = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword");

}  // namespace

// A query's answer is a list of parts, so an error can sit inside the list, even under status 200
// and after good results. The cases fix which source decides the code: the error body where there
// is a readable one, the HTTP status where there is none.
TEST(FirebaseErrorForms, EveryFormTheServiceSendsReachesTheCallerWithItsCode) {
  const FreshRoot root;
  const Json denied =
      Json::parse(R"({"code": 403, "message": "Missing or insufficient permissions.", "status": "PERMISSION_DENIED"})");
  const Json noIndex =
      Json::parse(R"({"code": 400, "message": "The query requires an index.", "status": "FAILED_PRECONDITION"})");
  const Json aDocument = Json::parse(
      R"({"document": {"name": "projects/tarnavelo-test/databases/(default)/documents/a/x", "fields": {},
          "updateTime": "2025-12-15T06:30:00Z"}, "readTime": "2025-12-15T06:30:00Z"})");
  struct Case {
    const char *name;
    int status;
    QByteArray body;
    const char *code;
  };
  // In "an error after some results" the ABORTED in the body wins over the 200 of the header, and
  // the document before it is not handed out. chopped(3) takes the last three bytes, so the list
  // is never closed and the answer cannot be read as complete.
  const std::vector<Case> cases = {
      {"a refused query, its error in a list", 403, json::dump(Json::array({{{"error", denied}}})),
       "permission-denied"},
      {"a query without its index", 400, json::dump(Json::array({{{"error", noIndex}}})), "missing-index"},
      {"an error after some results", 200,
       json::dump(Json::array({aDocument, Json{{"error", {{"code", 409}, {"status", "ABORTED"}}}}})), "aborted"},
      {"a stream cut short", 200, json::dump(Json::array({aDocument})).chopped(3), "unknown"},
      {"the plain form", 400, json::dump(Json{{"error", {{"code", 400}, {"status", "INVALID_ARGUMENT"}}}}),
       "invalid-argument"},
      {"an error without a status", 500, R"({"error": {"code": 500, "message": "Internal error."}})", "internal"},
      {"a gateway's page", 502, "<html><body>Bad Gateway</body></html>", "unavailable"},
  };
  for (const Case &c : cases) {
    // A new endpoint for each case, so no scripted answer or request count carries over to the
    // next.
    FakeHttpEndpoint service;
    FakeHttpEndpoint::Response answer;
    answer.status = c.status;
    answer.contentType = "application/json; charset=utf-8";
    answer.body = c.body;
    service.respond(kQueryPath, answer);
    const std::shared_ptr<CloudApp> app = onlineAppAt(service);
    auto query = app->documents()->collection(QStringLiteral("a")).get();
    // Asserted first, so that a query which never ends fails under its case's name instead of
    // blocking in metBy().
    ASSERT_TRUE(settles(query)) << c.name;
    // The sentence as the online app words it, once the app is up.
    EXPECT_EQ(metBy(std::move(query)), met(c.code)) << c.name;
  }
}

TEST(FirebaseErrorForms, TheAccountServiceNamesItsFailureAndALockoutIsNotSentAgain) {
  const FreshRoot root;
  // Both account errors carry the same code 400 and INVALID_ARGUMENT, so the message is what tells
  // them apart. It may go on after the name with " : " and an explanation.
  const auto accountError = [](const char *message) {
    return json::dump(Json{{"error",
                            {{"code", 400},
                             {"message", message},
                             {"errors", {{{"message", message}, {"domain", "global"}, {"reason", "invalid"}}}},
                             {"status", "INVALID_ARGUMENT"}}}});
  };
  struct Case {
    const char *name;
    int status;
    QByteArray body;
    Met expected;
    int requests;
  };
  // An answer about the account itself is final after one request. A failing service is asked
  // again until the attempts are used up, and then reported as a network failure.
  const std::vector<Case> cases = {
      {"wrong credentials", 400, accountError("INVALID_LOGIN_CREDENTIALS"), metAccount("invalid-credential"), 1},
      {"locked out for a while", 400,
       accountError("TOO_MANY_ATTEMPTS_TRY_LATER : Access to this account has been temporarily disabled"),
       metAccount("too-many-requests"), 1},
      {"the service down", 503, "<html>Service Unavailable</html>", metAccount("network-request-failed"),
       cloud_retry::kMostAttempts},
  };
  for (const Case &c : cases) {
    FakeHttpEndpoint service;
    service.respondText(kSignInPath, c.body, c.status);
    const std::shared_ptr<CloudApp> app = onlineAppAt(service);
    EXPECT_EQ(
        metBy(app->auth()->signInWithEmailAndPassword(QStringLiteral("a@example.com"), QStringLiteral("secret1"))),
        c.expected)
        << c.name;
    EXPECT_EQ(service.requestsTo(kSignInPath).size(), c.requests) << c.name;
  }
}

// The same service refuses in two ways here: by the access rules, which reach a listener through
// its error callback, and for want of an index, which no permission can make up for.
TEST_F(FirebaseFaults, ARefusedQueryFailsItsListenerAndAQueryWithoutItsIndexIsRefused) {
  CloudRules::restrictForTesting([](const RuleRequest &r) { return !r.path.startsWith(QStringLiteral("closed")); });
  QObject context;
  std::optional<CloudError> refused;
  ListenerRegistration listening =
      db().collection(QStringLiteral("closed"))
          .snapshots(
              &context, [](const QuerySnapshot &) {}, [&](const CloudError &e) { refused = e; });
  ASSERT_TRUE(eventually([&] { return refused.has_value(); }));
  EXPECT_EQ(refused->code(), QStringLiteral("permission-denied"));
  // Ends the polling of the refused list before the test goes on to change the rules.
  listening.remove();

  // An equality on one field with an order on another needs a composite index. The collection is
  // empty in this test, so the refusal comes from the shape of the query, not from its data.
  const Query byAuthor = db().collection(QStringLiteral("posts"))
                             .where(QStringLiteral("author"), WhereOp::equal, "a")
                             .orderBy(QStringLiteral("at"), true);
  EXPECT_EQ(failureCode(byAuthor.get()), QStringLiteral("missing-index"));
  // The refusal also leaves a record that spells out the index: the equality field first, then the
  // ordered field with its direction.
  EXPECT_EQ(CloudRules::takeUnindexedQueries(), QStringList{QStringLiteral("posts (author ASCENDING, at DESCENDING)")});
  // Installed while the app is running, and the very same query then succeeds, so the rules are
  // looked up for each call and not kept from the start.
  CloudRuleSet indexed = openRulesForTesting();
  indexed.index(QStringLiteral("posts"), {QueryIndexField::ascending("author"), QueryIndexField::descending("at")});
  CloudRules::install(std::move(indexed));
  EXPECT_EQ(failureCode(byAuthor.get()), QString());
}

// Follows one counter through a series of faults. Its value shows how often a change was applied,
// which the codes alone cannot.
TEST_F(FirebaseFaults, PassingRefusalsAreSentAgainAndAChangeOnlyWhereItCannotBeAppliedTwice) {
  using Call = FakeFirebase::Call;
  const DocumentReference counter = db().doc(QStringLiteral("counters/c"));
  // Signed out, a commit carries no receipt: sent again only where nothing was applied.
  fake_.refuseNext(Call::commit, 429);
  // The refusals queue up: the commit meets 429, then 409, and goes through the third time,
  // leaving n at 1.
  fake_.refuseNext(Call::commit, 409);
  await(counter.set(Json{{"n", FieldValue::increment(1)}}));
  fake_.refuseNext(Call::commit, 500);
  // A 500 does not tell whether the change was applied, so a second send could count twice. The
  // caller gets "outcome-unknown", and the read below still finds 1.
  EXPECT_EQ(failureCode(counter.set(Json{{"n", FieldValue::increment(1)}})), QStringLiteral("outcome-unknown"));
  // Refuses two reads in a row; the third attempt answers.
  fake_.refuseNext(Call::documentRead, 503, 2);
  EXPECT_EQ(await(counter.get()).data, (Json{{"n", 1}}));
  fake_.refuseNext(Call::query, 503);
  EXPECT_EQ(await(db().collection(QStringLiteral("counters")).get()).docs.size(), 1u);
  // Past the attempts, the last refusal is the answer.
  fake_.refuseNext(Call::query, 503, cloud_retry::kMostAttempts);
  // As many refusals as there are attempts, so this call uses them all up and none is left for the
  // steps below.
  EXPECT_EQ(failureCode(db().collection(QStringLiteral("counters")).get()), QStringLiteral("unavailable"));

  // A new account is made once: the service's failure leaves it unknown, so it is not sent again.
  fake_.refuseNext(Call::accounts, 429);
  // A 429 turns the request away before anything is done, so here the sign-up may be repeated.
  await(app_->auth()->createUserWithEmailAndPassword(QStringLiteral("s@example.com"), QStringLiteral("secret1")));
  // Signed in, a commit carries its receipt, and the service's failure is sent again safely.
  fake_.refuseNext(Call::commit, 500);
  fake_.refuseNext(Call::commit, 503);
  // Meets 500, then 503, then success. With SetOptions{true} the increment adds to the stored 1
  // and gives 2; a commit applied twice would give 3.
  await(counter.set(Json{{"n", FieldValue::increment(1)}}, SetOptions{true}));
  EXPECT_EQ(await(counter.get()).data, (Json{{"n", 2}}));
}

// A change the service carried out whose answer was lost on the way back: an increment of 0 by 1
// ends at 1 whether the answer was a 503 after applying it or a connection cut after it.
TEST_F(FirebaseFaults, AChangeWhoseAnswerIsLostIsAppliedOnce) {
  using Lost = FakeFirebase::LostAnswer;
  struct Case {
    const char *name;
    bool signedIn;
    Lost how;
    const char *code;  // what the caller meets
  };
  const std::vector<Case> cases = {
      {"signed in, 503 after applying", true, Lost::unavailable, ""},
      {"signed in, connection cut after applying", true, Lost::cutConnection, ""},
      {"signed out, 503 after applying", false, Lost::unavailable, "outcome-unknown"},
      {"signed out, connection cut after applying", false, Lost::cutConnection, "outcome-unknown"},
  };
  int round = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Changes the session where the case differs from the one before, so the account is created
    // once and serves both signed-in cases.
    if (c.signedIn && !app_->auth()->currentUser())
      await(app_->auth()->createUserWithEmailAndPassword(QStringLiteral("w@example.com"), QStringLiteral("secret1")));
    if (!c.signedIn && app_->auth()->currentUser()) await(app_->auth()->signOut());
    // A fresh document in each round, c1 to c4, so an increment from one case cannot show up in
    // another.
    const DocumentReference counter = db().doc(QStringLiteral("counters/c%1").arg(++round));
    // This is a commit too, so it has to come before the fault is set, or it would be the one to
    // lose its answer.
    await(counter.set(Json{{"n", 0}}));
    fake_.loseNextAnswer(FakeFirebase::Call::commit, c.how);
    const Met met = metBy(counter.update(Json{{"n", FieldValue::increment(1)}}));
    EXPECT_EQ(met.code, QString::fromLatin1(c.code));
    // 1 in all four cases: 0 would mean that the change was lost, 2 that it was sent again and
    // applied twice.
    EXPECT_EQ(await(counter.get()).data, (Json{{"n", 1}}));
  }
  // The caller that could not learn the outcome reads that the change may have been saved.
  EXPECT_TRUE(cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("outcome-unknown"))
                  .startsWith(QStringLiteral(u"ربما حُفظ")));
}

// A commit whose answer does not come within the deadline: the caller is told it may have been
// saved, and the client learns whether it was and says so, whichever way it went.
TEST_F(FirebaseFaults, ACommitPastItsDeadlineIsToldAsMaybeSavedUntilItsOutcomeIsLearnt) {
  using Lost = FakeFirebase::LostAnswer;
  CloudOptions options = fake_.options();
  // The caller waits this long in each case below, so it is kept short, yet it leaves the ordinary
  // calls time to finish.
  options.requestTimeoutMs = 1500;
  const std::shared_ptr<CloudApp> app = CloudApp::initialize(options);
  await(app->auth()->createUserWithEmailAndPassword(QStringLiteral("d@example.com"), QStringLiteral("secret1")));
  std::vector<std::pair<QString, bool>> learned;
  // The handler is set for the process, not for this app, and writes to a local of the test, which
  // is why it is taken out again at the end.
  commit_outcome::setLearnedHandler(
      [&](const QString &sentence, bool saved) { learned.emplace_back(sentence, saved); });
  struct Case {
    const char *name;
    Lost how;
    int stored;  // the count once the outcome is known
  };
  // At the deadline the caller cannot tell these two apart. They differ in what is learnt later:
  // saved with n at 1, or not saved with n still at 0.
  const std::vector<Case> cases = {
      {"applied, its answer never sent", Lost::neverAnswered, 1},
      {"lost on its way there", Lost::neverArrives, 0},
  };
  int round = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const DocumentReference counter = app->documents()->doc(QStringLiteral("late/c%1").arg(++round));
    await(counter.set(Json{{"n", 0}}));
    // Drops what earlier commits may have reported, so learned.front() belongs to the case at
    // hand.
    learned.clear();
    fake_.loseNextAnswer(FakeFirebase::Call::commit, c.how);
    const Met met = metBy(counter.update(Json{{"n", FieldValue::increment(1)}}));
    EXPECT_EQ(met.code, QStringLiteral("outcome-unknown"));
    EXPECT_TRUE(met.sentence.startsWith(QStringLiteral(u"ربما حُفظ"))) << met.sentence.toStdString();
    // The call has already returned by now; the outcome comes later through the handler, so it has
    // to be waited for.
    ASSERT_TRUE(eventually([&] { return !learned.empty(); }));
    EXPECT_EQ(learned.front().second, c.stored == 1);
    EXPECT_EQ(learned.front().first,
              c.stored == 1 ? commit_outcome::savedSentence() : commit_outcome::notSavedSentence());
    // The store is asked as well, so the sentence shown to the user is checked against what really
    // happened.
    EXPECT_EQ(await(counter.get()).data, (Json{{"n", c.stored}}));
  }
  commit_outcome::setLearnedHandler({});
}

// Reads and queries are sent again after any passing failure within their deadline, whatever
// status it came with: an error streamed inside a completed answer, a transfer cut after its
// header.
TEST_F(FirebaseFaults, AReadIsSentAgainAfterAnyPassingFailureWhateverItsStatus) {
  using Call = FakeFirebase::Call;
  fake_.writeDirectly(QStringLiteral("shelf/a"), Json{{"n", 1}});
  const Query shelf = db().collection(QStringLiteral("shelf"));
  const DocumentReference a = db().doc(QStringLiteral("shelf/a"));
  // Kept as functions so that each fault is set inside the loop, just before its calls; set all
  // together, they would pile up on the first ones.
  const std::vector<std::pair<const char *, std::function<void()>>> faults = {
      {"an UNAVAILABLE streamed after the results", [&] { fake_.breakNextStreams(); }},
      {"a query's transfer cut after its header", [&] { fake_.cutNextTransfers(Call::query); }},
      {"a read's transfer cut after its header", [&] { fake_.cutNextTransfers(Call::documentRead); }},
      {"a query answered 503", [&] { fake_.refuseNext(Call::query, 503); }},
  };
  for (const auto &[name, fault] : faults) {
    SCOPED_TRACE(name);
    fault();
    const int before = fake_.requestCount();
    EXPECT_EQ(await(shelf.get()).docs.size(), 1u);
    EXPECT_EQ(await(a.get()).data, (Json{{"n", 1}}));
    // One query, one document read and one repeat make 3, whichever of the two the fault struck.
    // More would mean needless repeats.
    EXPECT_EQ(fake_.requestCount() - before, 3);
  }
}

// The service's "Retry-After" is honoured within the deadline; past it, the call ends at once and
// the user reads when to try again.
TEST_F(FirebaseFaults, ARetryAfterIsWaitedForWithinTheDeadlineAndToldBeyondIt) {
  using Call = FakeFirebase::Call;
  // Refuses one query with a wait of 1 second. The first repeat otherwise comes after 250 ms at
  // most, so a pause of 900 ms or more shows that the service's own figure was used.
  fake_.refuseNext(Call::query, 503, 1, 1);
  QElapsedTimer waited;
  waited.start();
  EXPECT_EQ(failureCode(db().collection(QStringLiteral("shelf")).get()), QString());
  // Waits only grow on a loaded machine, and Qt's coarse timers end up to 5% early: the lower
  // bound holds anywhere.
  EXPECT_GE(waited.elapsed(), 900);

  // 600 seconds lie beyond the deadline, so waiting would be pointless: one request is sent and
  // the error comes back at once.
  fake_.refuseNext(Call::query, 429, 1, 600);
  const int before = fake_.requestCount();
  const Met met = metBy(db().collection(QStringLiteral("shelf")).get());
  EXPECT_EQ(fake_.requestCount() - before, 1);
  EXPECT_EQ(met.code, QStringLiteral("resource-exhausted"));
  // The sentence gives the wait in minutes, 600 / 60 = 10, in place of the general text for this
  // code.
  EXPECT_EQ(met.sentence, cloud_error_text::waitThenTryAgain(600));
  EXPECT_TRUE(met.sentence.contains(QStringLiteral(u"10 دقائق"))) << met.sentence.toStdString();
}

// The client believes its token to be good here, since its time is not up, and learns otherwise
// from the refusal. Documents, accounts and files are each tried, because a call to any of them
// may be the one that meets it.
TEST_F(FirebaseFaults, ATokenRefusedBeforeItsTimeIsRenewedOnceAndTheCallSentAgain) {
  CloudRules::restrictForTesting([](const RuleRequest &r) { return !r.uid.isEmpty(); });
  const CloudUser user =
      await(app_->auth()->createUserWithEmailAndPassword(QStringLiteral("t@example.com"), QStringLiteral("secret1")));
  const DocumentReference own = db().doc(QStringLiteral("own/") + user.uid);
  await(own.set(Json{{"n", 1}}));

  fake_.refuseIssuedIdTokens();
  EXPECT_EQ(await(own.get()).data, (Json{{"n", 1}}));
  // Repeated before each call: the token renewed a moment ago has been issued as well, so it is
  // now refused in its turn.
  fake_.refuseIssuedIdTokens();
  await(app_->auth()->reload());
  fake_.refuseIssuedIdTokens();
  EXPECT_EQ(
      failureCode(app_->files()->putBytes(QStringLiteral("own/a.txt"), "x", QStringLiteral("text/plain")).result()),
      QString());
  EXPECT_EQ(app_->auth()->currentUser(), user);

  // A renewal that cannot reach the service fails the call as the network does; the session stays.
  fake_.refuseIssuedIdTokens();
  // Refuses the renewal through all its attempts, so the read fails without ever having a token
  // that is accepted.
  fake_.refuseNext(FakeFirebase::Call::tokenRenewal, 503, cloud_retry::kMostAttempts);
  // "unavailable" and not "unauthenticated": a renewal that did not get through says nothing about
  // the session, and the user must not be signed out for it.
  EXPECT_EQ(failureCode(own.get()), QStringLiteral("unavailable"));
  EXPECT_EQ(app_->auth()->currentUser(), user);
}

// Breaks one part of each upload and then compares the stored bytes with the source, for data held
// in memory and for data read from a file.
TEST_F(FirebaseFaults, AnUploadCutOffHalfWayGoesOnFromWhatTheServiceHolds) {
  QByteArray bytes;
  // Running numbers make the stretches of the data differ, so a part stored twice, left out or
  // misplaced shows up. The size ends just under three chunks, which makes the last part a short
  // one.
  for (int i = 0; bytes.size() < 3 * FirebaseFiles::kChunkBytes - 1000; ++i) bytes += QByteArray::number(i) + ' ';
  QTemporaryFile file;
  ASSERT_TRUE(file.open());
  file.write(bytes);
  // The upload opens the file by its name, so bytes still in this object's buffer would be missing
  // from it.
  file.flush();
  struct Case {
    const char *name;
    std::function<UploadTask()> start;
  };
  const std::vector<Case> cases = {
      {"bytes", [&] { return app_->files()->putBytes(QStringLiteral("up/bytes.txt"), bytes, "text/plain"); }},
      {"a file", [&] { return app_->files()->putFile(QStringLiteral("up/file.txt"), file.fileName(), "text/plain"); }},
  };
  for (const Case &c : cases) {
    fake_.interruptNextUploadPart();
    UploadTask upload = c.start();
    EXPECT_EQ(failureCode(upload.result()), QString()) << c.name;
  }
  for (const QString &name : {QStringLiteral("up/bytes.txt"), QStringLiteral("up/file.txt")}) {
    const QString url = await(app_->files()->downloadUrl(name));
    // Fetched from the address with a plain request, so the check does not lean on the upload code
    // it is testing.
    const HttpResponse stored = runTask(HttpClient::get(QUrl(url)));
    // Compared inside EXPECT_TRUE, so that a mismatch prints the name and not both bodies in full.
    EXPECT_TRUE(stored.body == bytes) << name.toStdString();
  }
}

// A page that a captive portal puts in place of the service's answer (status 200, HTML) is never
// taken for a success, a document or a stored file: each call fails with its own sentence, and
// nothing is written.
TEST_F(FirebaseFaults, APageOfTheNetworksIsNeverTakenForTheServicesAnswer) {
  using Call = FakeFirebase::Call;
  // The account, the document and the file exist beforehand, so the calls that need them could
  // succeed, and the page is what makes them fail.
  await(app_->auth()->createUserWithEmailAndPassword(QStringLiteral("p@example.com"), QStringLiteral("secret1")));
  fake_.writeDirectly(QStringLiteral("shelf/a"), Json{{"n", 1}});
  await(app_->files()->putBytes(QStringLiteral("up/held.txt"), "held", QStringLiteral("text/plain")).result());
  const DocumentReference written = db().doc(QStringLiteral("shelf/new"));
  struct Case {
    const char *name;
    Call call;
    std::function<Met()> attempt;
  };
  // Each entry names the kind of call that gets the page. An upload makes two kinds, its start and
  // its part, and so has two entries: in the second the start goes through and the page comes in
  // place of the part's answer.
  const std::vector<Case> cases = {
      {"a document read", Call::documentRead, [&] { return metBy(db().doc(QStringLiteral("shelf/a")).get()); }},
      {"a missing document's read", Call::documentRead,
       [&] { return metBy(db().doc(QStringLiteral("shelf/none")).get()); }},
      {"a query", Call::query, [&] { return metBy(db().collection(QStringLiteral("shelf")).get()); }},
      {"a commit", Call::commit,
       [&] {
         return metBy(written.set(Json{{"n", 2}}));
       }},
      {"a sign-in", Call::accounts,
       [&] {
         return metBy(
             app_->auth()->signInWithEmailAndPassword(QStringLiteral("p@example.com"), QStringLiteral("secret1")));
       }},
      {"a file's address", Call::storage,
       [&] { return metBy(app_->files()->downloadUrl(QStringLiteral("up/held.txt"))); }},
      {"an upload's start", Call::storage,
       [&] { return metBy(app_->files()->putBytes(QStringLiteral("up/a.txt"), "x", "text/plain").result()); }},
      {"an upload's part", Call::uploadPart,
       [&] { return metBy(app_->files()->putBytes(QStringLiteral("up/b.txt"), "x", "text/plain").result()); }},
  };
  for (const Case &c : cases) {
    fake_.answerWithPageNext(c.call);
    const Met met = c.attempt();
    EXPECT_EQ(met.code, QStringLiteral("foreign-answer")) << c.name;
    // Compared with the documents' sentence for all the services: the page comes from the network,
    // so its wording does not depend on what was asked.
    EXPECT_EQ(met.sentence, cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("foreign-answer")))
        << c.name;
  }
  // The commit and the upload's part must leave no trace, although each was answered with status
  // 200.
  EXPECT_FALSE(await(written.get()).exists);
  EXPECT_EQ(failureCode(app_->files()->downloadUrl(QStringLiteral("up/b.txt"))), QStringLiteral("object-not-found"));
  // The failed sign-in leaves the earlier session in place.
  EXPECT_EQ(app_->auth()->currentUser()->email, QStringLiteral("p@example.com"));
}

// Each failure's sentence says what happened, code by code.
TEST_F(FirebaseFaults, EachFailureIsToldAsWhatHappened) {
  using Call = FakeFirebase::Call;
  await(app_->auth()->createUserWithEmailAndPassword(QStringLiteral("q@example.com"), QStringLiteral("secret1")));
  await(db().doc(QStringLiteral("posts/p")).set(Json{{"author", "a"}, {"at", 1}}));
  struct Case {
    const char *name;
    std::function<void()> fault;
    std::function<Met()> attempt;
    const char *service;
    const char *code;
  };
  // Shared by the cases below. As functions they run after the fault is set, while a task made
  // here would start before it.
  const auto upload = [&] {
    return metBy(app_->files()->putBytes(QStringLiteral("up/r.txt"), "x", "text/plain").result());
  };
  const auto read = [&] { return metBy(db().doc(QStringLiteral("posts/p")).get()); };
  // The passing refusals are set for all the attempts, since with one fewer the last repeat would
  // succeed and there would be no failure to tell.
  const std::vector<Case> cases = {
      {"the storage service limiting the rate",
       [&] { fake_.refuseNext(Call::storage, 429, cloud_retry::kMostAttempts); }, upload, "files",
       "retry-limit-exceeded"},
      {"the cloud busy", [&] { fake_.refuseNext(Call::documentRead, 503, cloud_retry::kMostAttempts); }, read,
       "documents", "unavailable"},
      {"a query without its index", [] {},
       [&] {
         return metBy(db().collection(QStringLiteral("posts"))
                          .where(QStringLiteral("author"), WhereOp::equal, "a")
                          .orderBy(QStringLiteral("at"), true)
                          .get());
       },
       "documents", "missing-index"},
      // Last: the session stays refused.
      {"a token refused again once renewed", [&] { fake_.refuseEveryIdToken(); }, read, "documents", "unauthenticated"},
  };
  for (const Case &c : cases) {
    c.fault();
    EXPECT_EQ(c.attempt(), (Met{QString::fromLatin1(c.code), cloud_error_text::sentence(c.service, c.code)})) << c.name;
  }
  // Takes out the record left by the case without an index, so it does not stay behind in the
  // list.
  CloudRules::takeUnindexedQueries();
  // What each of them reads, against what it must not say.
  const std::vector<std::tuple<const char *, const char *, const char16_t *, const char16_t *>> words = {
      {"files", "retry-limit-exceeded", u"طلبات كثيرة", u"مساحة"},
      {"documents", "unauthenticated", u"انتهت جلسة الدخول", u"يرجى تسجيل الدخول أولاً"},
      {"files", "unauthenticated", u"انتهت جلسة الدخول", u"يرجى تسجيل الدخول أولاً"},
      {"documents", "missing-index", u"فهرس", u"لا يمكن تنفيذ هذا الإجراء"},
      {"documents", "foreign-answer", u"صفحة ليست من السحابة", u"حدث خطأ غير متوقع"},
  };
  // Checks the wording against a near miss for each code: a rate limit, for example, has to speak
  // of many requests and not of a lack of space.
  for (const auto &[service, code, says, never] : words) {
    const QString sentence = cloud_error_text::sentence(service, code);
    EXPECT_TRUE(sentence.contains(QString::fromUtf16(says))) << code;
    EXPECT_FALSE(sentence.contains(QString::fromUtf16(never))) << code;
  }
}

// The full delay starts at 250 ms, doubles with each repeat and stops at 4000 ms; the wait lies
// between half of it and all of it. For the third repeat the delay is 1000 ms, so the wait runs
// from 500 to 1000 ms.
TEST(CloudRetry, EachWaitIsARandomShareOfADoublingDelay) {
  const FreshRoot root;
  const std::vector<std::pair<double, std::vector<int>>> cases = {
      {0.0, {125, 250, 500, 1000, 2000, 2000}},
      {1.0, {250, 500, 1000, 2000, 4000, 4000}},
  };
  for (const auto &[share, waits] : cases) {
    // Puts a fixed share in place of the random one, 0.0 for the shortest waits and 1.0 for the
    // longest, so the results can be compared exactly.
    cloud_retry::setRandomForTesting([share] { return share; });
    std::vector<int> got;
    // Repeats count from 1. The fifth reaches the ceiling of 4000 ms and the sixth stays there,
    // which is why the last two figures are equal.
    for (int repeat = 1; repeat <= 6; ++repeat) got.push_back(cloud_retry::waitBeforeRepeatMs(repeat));
    EXPECT_EQ(got, waits) << share;
  }
}

// A query is fetched in several requests when it holds too many documents or too many bytes; the
// caller still gets one whole, ordered result.
TEST_F(FirebaseFaults, ALargeQueryComesInPagesThatEachFitAnAnswer) {
  // Padded to four digits so that the order of the ids as text is also their order as numbers;
  // unpadded, "d10" would come before "d2".
  const auto idOf = [](int i) { return QStringLiteral("d%1").arg(i, 4, 10, QLatin1Char('0')); };
  std::vector<std::pair<QString, Json>> documents;
  // Two full pages and 50 documents more. With i % 7 many documents share a value of "n", so in
  // the ordered query a page ends among equals and the next one must go on without skipping or
  // repeating any.
  for (int i = 0; i < 2 * FirebaseDocuments::kPageDocuments + 50; ++i)
    documents.emplace_back(QStringLiteral("many/") + idOf(i), Json{{"n", i % 7}});
  // Documents so large that a page of them outgrows an answer (20 MiB).
  const std::string large(100 * 1024, 'x');
  // 210 texts of 100 KiB make 21000 KiB, about 20.5 MiB, just over what one answer holds.
  for (int i = 0; i < 210; ++i) documents.emplace_back(QStringLiteral("large/") + idOf(i), Json{{"text", large}});
  fake_.writeDirectly(documents);

  const int before = fake_.requestCount();
  const QuerySnapshot all = await(db().collection(QStringLiteral("many")).get());
  ASSERT_EQ(all.docs.size(), size_t(2 * FirebaseDocuments::kPageDocuments + 50));
  // Comparing the ids by position finds a document that is missing, doubled or out of place at the
  // seam of two pages.
  for (size_t i = 0; i < all.docs.size(); ++i) ASSERT_EQ(all.docs[i].id, idOf(int(i)));
  // One request for each of the two full pages and one for the last 50. The short page ends the
  // query, so no fourth request is needed to find that nothing follows.
  EXPECT_EQ(fake_.requestCount() - before, 3);

  const QuerySnapshot ordered = await(db().collection(QStringLiteral("many")).orderBy(QStringLiteral("n"), true).get());
  ASSERT_EQ(ordered.docs.size(), all.docs.size());
  // Passes if no document has a greater "n" than the one before it; equal neighbours are allowed,
  // as they must be with seven values.
  EXPECT_TRUE(std::is_sorted(ordered.docs.begin(), ordered.docs.end(), [](const auto &a, const auto &b) {
    return a.data["n"].template get<int>() > b.data["n"].template get<int>();
  }));
  // Here the size and not the number of documents forces the split, and all 210 must still arrive.
  EXPECT_EQ(await(db().collection(QStringLiteral("large")).get()).docs.size(), 210u);
  // A limit of less than a page that still outgrows an answer.
  EXPECT_EQ(await(db().collection(QStringLiteral("large")).limit(250).get()).docs.size(), 210u);
}
