// Coded assignments in the cloud: codes of the fixed form, created once and never written
// over, and results filed one by one under their submitter's own key, read back only by the
// assignment's owner. Two teacher accounts, a student account and a guest.
#include "assignments/assignment_code.h"
#include "assignments/interactive_assignment_service.h"
#include "community/community_fixture.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/documents.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/device_state_scope.h"
#include "support/cloud_backends.h"
#include "support/cloud_seed.h"
#include "support/rule_attack_table.h"

namespace {

// A read as an attempt of the attack table: its value is not needed, only its refusal.
template <typename T>
QCoro::Task<> dropValue(QCoro::Task<T> task) {
  // The task is held by value in this coroutine's frame, so it stays alive while it is awaited
  // even if the caller passed a temporary. An exception from the read goes on to whoever awaits
  // this, which is how a refusal remains visible once the value is dropped.
  co_await std::move(task);
}

// Helpers for two ways into the same data: publishAsMona and the service calls act as the app
// does, while the references and raw fields write documents directly, past the service's own
// checks. An assignment's document is named by its code, and its results lie in a collection
// beneath it.
class AssignmentResultsTest : public CommunityTest {
 protected:
  static DocumentReference assignmentRef(const QString &code) {
    return Cloud::documents().collection(InteractiveAssignmentService::collection).doc(code);
  }
  // A result's id is its submitter's key, two underscores and a tag, for example "uid_<uid>__t".
  // The tests that write directly must build it in that form.
  static DocumentReference resultRef(const QString &code, const QString &id) {
    return assignmentRef(code).collection(InteractiveAssignmentService::resultsCollection).doc(id);
  }
  // The time is passed in as text and not taken from the clock, because the order of results and
  // their merging depend on it.
  static AssignmentResultEntry entry(const QString &name, int score, int total, const QString &at) {
    AssignmentResultEntry e;
    e.studentName = name;
    e.score = score;
    e.total = total;
    e.submittedAtIso = at;
    return e;
  }
  // Builds the stored form of a result by hand. The key and the tag are written inside the
  // document as well as in its id, and the defaults give a full 3 of 3, so a test can change one
  // value and leave the rest valid.
  static Json resultFields(const QString &submitterKey, const QString &tag, int score = 3) {
    Json fields = entry(QStringLiteral("Sara"), score, 3, QStringLiteral("2026-12-16T10:00:00.000")).toJson();
    fields["submitterKey"] = json::toStd(submitterKey);
    fields["resultTag"] = json::toStd(tag);
    return fields;
  }
  // Leaves Mona signed in, so a caller that goes on as somebody else has to sign in again
  // afterwards. The type decides what a result is counted out of: three stars for the game, ten
  // words for a dictation.
  InteractiveAssignmentData publishAsMona(AssignmentTaskType type = AssignmentTaskType::gameQuiz) {
    signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
    const CreatedAssignment created = runTask(InteractiveAssignmentService::createAssignment(
        QStringLiteral("prep2"), type, QStringLiteral("Mona"), QStringLiteral("Unit 3 games"), 3));
    EXPECT_TRUE(created.published);
    return created.assignment;
  }
};

TEST(AssignmentCode, FreshCodesAndTypedCodesFollowTheFixedForm) {
  // Codes are drawn at random, so a single draw proves little; 300 of them make a forbidden
  // character very likely to show up.
  for (int i = 0; i < 300; ++i) {
    const QString code = assignment_code::generate();
    ASSERT_TRUE(assignment_code::isWellFormed(code)) << code.toStdString();
    // I, O, 0 and 1 are easily mistaken for each other when a code is read aloud or copied by
    // hand. They are checked separately here, so the test does not rest on isWellFormed alone.
    ASSERT_FALSE(code.contains(QLatin1Char('I')) || code.contains(QLatin1Char('O')) ||
                 code.contains(QLatin1Char('0')) || code.contains(QLatin1Char('1')));
  }
  EXPECT_EQ(assignment_code::normalize(QStringLiteral("  ab2cd3 \n")), QStringLiteral("AB2CD3"));
  // isWellFormed judges the text as it stands: "ab2cd3" fails although normalize would turn it
  // into a good code, so typed codes must be normalized first. The slash matters because a code
  // becomes part of a document path.
  const struct {
    const char *code;
    bool wellFormed;
  } cases[] = {{"AB2CD3", true},  {"ab2cd3", false}, {"AB2CD", false},  {"AB2CD34", false},
               {"AB0CD3", false}, {"ABICD3", false}, {"AB/CD3", false}, {"", false}};
  for (const auto &c : cases)
    EXPECT_EQ(assignment_code::isWellFormed(QString::fromLatin1(c.code)), c.wellFormed) << c.code;
}

TEST_F(AssignmentResultsTest, ATeacherPublishesUnderAFreeCodeAndOnlySheReadsEveryResult) {
  const InteractiveAssignmentData published = publishAsMona();
  const QString mona = Cloud::auth().currentUser()->uid;
  EXPECT_TRUE(assignment_code::isWellFormed(published.code));
  EXPECT_EQ(published.itemCount, 10);
  // Reads the cloud document itself, so the checks below do not depend on the copy that the
  // creating device keeps.
  const DocumentSnapshot stored = readAsOperator(QStringLiteral("interactive_assignments/") + published.code);
  ASSERT_TRUE(stored.exists);
  // Ownership is stored as the account's uid. The teacher's name is just for display, as the end
  // of this test shows with a second "Mona".
  EXPECT_EQ(stored.data["teacherUid"], json::toStd(mona));
  EXPECT_EQ(stored.data["taskType"], "gameQuiz");
  EXPECT_EQ(InteractiveAssignmentService::readLocal().assignments.first().code, published.code);

  // A student account and a guest finish the challenge on devices of their own; each result is
  // its own document under its writer's key.
  const QString monasCache = DeviceStateScope::key(InteractiveAssignmentService::cacheKey);
  // Her cached list is saved so that it can be put back later. The key is worked out while she is
  // signed in and kept, and is not worked out again under another account.
  const QString teachersCache = *Preferences::getString(monasCache);
  // Without this the device would still hold the assignment, and the student's calls could be
  // served from the teacher's copy instead of from the cloud.
  Preferences::remove(monasCache);
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  // The code is in lower case with a space after it and the name has spaces around it; both must
  // be tidied by the service, since the result has to be found under the real code and read back
  // as "Sara".
  EXPECT_TRUE(runTask(InteractiveAssignmentService::recordGameResult(published.code.toLower() + QLatin1Char(' '),
                                                                     QStringLiteral(" Sara "), 2)));
  const std::optional<InteractiveAssignmentData> seenBySara =
      runTask(InteractiveAssignmentService::refreshByCode(published.code));
  // The optional is read on the next line, so a missing assignment has to stop the test here.
  ASSERT_TRUE(seenBySara);
  EXPECT_TRUE(seenBySara->results.isEmpty()) << "a student does not read the class's results";
  signInAsGuest();
  const QString guest = Cloud::auth().currentUser()->uid;
  // No name and nine stars: the two inputs that the service has to correct before the owner reads
  // them.
  EXPECT_TRUE(runTask(InteractiveAssignmentService::recordGameResult(published.code, QString(), 9)));
  const QList<DocumentSnapshot> results =
      listAsOperator(QStringLiteral("interactive_assignments/") + published.code + QStringLiteral("/results"));
  // Two writers, two documents: neither result has replaced the other.
  ASSERT_EQ(results.size(), 2);
  QStringList keys;
  for (const DocumentSnapshot &r : results) {
    keys << QString::fromStdString(r.data["submitterKey"].get<std::string>());
    // The id has to begin with the same key that is stored inside the document, so a result's
    // writer can be told from its path alone.
    EXPECT_TRUE(r.id.startsWith(keys.last() + QStringLiteral("__"))) << r.id.toStdString();
  }
  EXPECT_TRUE(keys.contains(QStringLiteral("uid_") + sara));
  EXPECT_TRUE(keys.contains(QStringLiteral("uid_") + guest));

  // Put back before Mona refreshes, so the last check on her cached copy sees an existing entry
  // gain its results.
  Preferences::setString(monasCache, teachersCache);
  // The owner's refresh brings both into her cached copy: a blank name reads as "طالب", stars
  // count out of 3 and never beyond.
  signIn(QStringLiteral("mona@school.eg"), QStringLiteral("Mona"));
  const std::optional<InteractiveAssignmentData> refreshed =
      runTask(InteractiveAssignmentService::refreshByCode(published.code));
  ASSERT_TRUE(refreshed);
  ASSERT_EQ(refreshed->results.size(), 2);
  QStringList names;
  for (const AssignmentResultEntry &r : refreshed->results) {
    names << r.studentName;
    // The total is 3 for both, also for the guest who reported nine stars.
    EXPECT_EQ(r.total, 3);
  }
  EXPECT_TRUE(names.contains(QStringLiteral("Sara")));
  EXPECT_TRUE(names.contains(QStringLiteral(u"طالب")));
  // refreshByCode does more than return the results: it writes them into the local list too, so
  // they can be shown later without the cloud.
  EXPECT_EQ(InteractiveAssignmentService::readLocal().assignments.first().results.size(), 2);

  // Another teacher with the same name reads the assignment but not its results.
  signIn(QStringLiteral("huda@school.eg"), QStringLiteral("Mona"));
  // The display name matches the owner's but the uid does not, and the list is refused. The name
  // gives no rights.
  EXPECT_EQ(
      failureCode(assignmentRef(published.code).collection(InteractiveAssignmentService::resultsCollection).get()),
      denied());
}

// A code copied from a chat carries what nobody sees; on another device it is still found.
TEST_F(AssignmentResultsTest, APastedCodeFindsItsAssignmentOnAnotherDevice) {
  const InteractiveAssignmentData published = publishAsMona();
  // With the cached copy gone the assignment can be found in the cloud only, as on a device that
  // has never seen it.
  Preferences::remove(DeviceStateScope::key(InteractiveAssignmentService::cacheKey));
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  const QString code = published.code;
  QString arabicDigits = code;
  // Each digit is moved to its Arabic-Indic form: "2" has the value 2 and becomes U+0662. Letters
  // stay as they are.
  for (QChar &c : arabicDigits)
    if (c.isDigit()) c = QChar(0x0660 + c.digitValue());
  // Joined by hand: a "%1" marker before a digit of the code would read as "%13".
  const auto halves = [&code](const QString &between) { return code.left(3) + between + code.mid(3); };
  // In turn: direction marks around a lower-case code, a byte order mark with isolates and a
  // zero-width space, then a no-break space, a no-break hyphen, a spaced hyphen and an Arabic
  // stretching stroke between the halves, and last an embedding around Arabic digits.
  const QString pasted[] = {
      QStringLiteral(u"\u200F") + code.toLower() + QStringLiteral(u"\u200F"),
      QStringLiteral(u"\uFEFF\u2066") + code + QStringLiteral(u"\u2069\u200B"),
      halves(QStringLiteral(u"\u00A0")),
      halves(QStringLiteral(u"\u2011")),
      halves(QStringLiteral(u" - ")),
      halves(QStringLiteral(u"\u0640")),
      QStringLiteral(u"\u202B") + arabicDigits + QStringLiteral(u"\u202C"),
  };
  for (const QString &typed : pasted) {
    const std::optional<InteractiveAssignmentData> found = runTask(InteractiveAssignmentService::findByCode(typed));
    ASSERT_TRUE(found) << typed.toStdString();
    // The found assignment carries the plain code, so nothing of the pasted form is taken over.
    EXPECT_EQ(found->code, code);
  }
}

TEST_F(AssignmentResultsTest, AResultThatReachesNoAssignmentIsReportedAsNotRecorded) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  // An unknown code, a code of the wrong form (never sent to the cloud) and a blank one.
  for (const QString &code : {QStringLiteral("ZZ9ZZ9"), QStringLiteral("HW/../X"), QStringLiteral("   ")})
    EXPECT_FALSE(runTask(
        InteractiveAssignmentService::recordResult(code, entry(QStringLiteral("Sara"), 1, 2, QStringLiteral("t")))))
        << code.toStdString();
  // Looking up follows the same rule as recording: a blank or unknown code gives an empty result.
  EXPECT_FALSE(runTask(InteractiveAssignmentService::findByCode(QStringLiteral("   "))));
  EXPECT_FALSE(runTask(InteractiveAssignmentService::findByCode(QStringLiteral("ZZ9ZZ9"))));
}

TEST_F(AssignmentResultsTest, ResultsOnTheCreatingDeviceComeFirstAndMergeOncePerSubmission) {
  const InteractiveAssignmentData published = publishAsMona(AssignmentTaskType::dictation);
  EXPECT_TRUE(runTask(InteractiveAssignmentService::recordResult(
      published.code, entry(QStringLiteral("Ali"), 5, 10, QStringLiteral("2026-12-16T09:00:00.000")))));
  // Same student and same code, but a later time, so it counts as a second submission and not as a
  // correction of the first.
  EXPECT_TRUE(runTask(InteractiveAssignmentService::recordResult(
      published.code, entry(QStringLiteral("Ali"), 8, 10, QStringLiteral("2026-12-16T09:30:00.000")))));
  const QList<AssignmentResultEntry> cached = InteractiveAssignmentService::readLocal().assignments.first().results;
  ASSERT_EQ(cached.size(), 2);
  // On the creating device a new result is put in front, so the 8 from 09:30 stands before the 5
  // from 09:00.
  EXPECT_EQ(cached.first().score, 8) << "the newest first";
  // The cloud holds the same two: the merge keeps one of each, and both of the same student.
  const std::optional<InteractiveAssignmentData> refreshed =
      runTask(InteractiveAssignmentService::refreshByCode(published.code));
  ASSERT_TRUE(refreshed);
  // Two and not four: the cached and the cloud copies of one submission are recognised as the
  // same.
  ASSERT_EQ(refreshed->results.size(), 2);
  EXPECT_EQ(refreshed->results[0].score, 5) << "cloud order: as submitted";

  // An entry is known by its name and time together. A at t1 is in both lists, so its score goes
  // from 1 to 3 in place 0; B shares the time but not the name and stays at 1; C is new and goes
  // to the end. Four entries become three.
  const QList<AssignmentResultEntry> merged = InteractiveAssignmentService::mergeResults(
      {entry(QStringLiteral("A"), 1, 3, QStringLiteral("t1")), entry(QStringLiteral("B"), 2, 3, QStringLiteral("t1"))},
      {entry(QStringLiteral("C"), 3, 3, QStringLiteral("t2")), entry(QStringLiteral("A"), 3, 3, QStringLiteral("t1"))});
  ASSERT_EQ(merged.size(), 3);
  EXPECT_EQ(merged[0].studentName, QStringLiteral("A"));
  EXPECT_EQ(merged[0].score, 3) << "a later entry replaces the value in its first place";
  EXPECT_EQ(merged[2].studentName, QStringLiteral("C"));
}

TEST_F(AssignmentResultsTest, AnUnreadableCacheIsKeptAsideAndNeverOverwritten) {
  const QString aside = preference_aside::asideKey(InteractiveAssignmentService::cacheKey);
  // The first three hold something that cannot be read as a list of assignments: broken JSON, an
  // object, and an entry with text where a number belongs. The last three hold nothing that could
  // be lost, so there is nothing to keep aside.
  const struct {
    const char *stored;
    bool keptAside;
  } cases[] = {{"{broken", true}, {"{}", true},  {"[{\"code\":\"AB2CD3\",\"unitNumber\":\"two\"}]", true},
               {"null", false},   {"[]", false}, {"  ", false}};
  for (const auto &c : cases) {
    // Cleared in each round, or a copy left by the row before could be taken for this row's.
    Preferences::remove(aside);
    // Written under the bare key and not through DeviceStateScope::key, and readLocal is expected
    // to find it there. The key for the kept copy is built from the same bare key.
    Preferences::setString(InteractiveAssignmentService::cacheKey, QString::fromUtf8(c.stored));
    const LocalAssignments local = InteractiveAssignmentService::readLocal();
    EXPECT_TRUE(local.assignments.isEmpty()) << c.stored;
    EXPECT_EQ(local.keptAside, c.keptAside) << c.stored;
    // The copy must be the exact original text, so that it can still be repaired or read by hand.
    // Where nothing is kept aside the key is missing, and value_or makes that compare as empty.
    EXPECT_EQ(Preferences::getString(aside).value_or(QString()), c.keptAside ? QString::fromUtf8(c.stored) : QString())
        << c.stored;
    // The user is told about it exactly when something was put aside.
    EXPECT_EQ(local.keptAsideNotice().isEmpty(), !c.keptAside);
  }
  // A list cut off in the middle, followed by a new assignment: creating one writes to the same
  // cache, so the old text has to be moved aside before that write.
  Preferences::setString(InteractiveAssignmentService::cacheKey, QStringLiteral("[{\"code\": 7"));
  signOut();
  runTask(InteractiveAssignmentService::createAssignment(QStringLiteral("p4"), AssignmentTaskType::dictation,
                                                         QStringLiteral("T"), QStringLiteral("x"), 1));
  EXPECT_EQ(Preferences::getString(aside), QStringLiteral("[{\"code\": 7"));
  // One entry: the new assignment is stored locally although nobody is signed in, and nothing is
  // guessed from the broken text.
  EXPECT_EQ(InteractiveAssignmentService::readLocal().assignments.size(), 1);
}

class AssignmentAttacksTest : public AssignmentResultsTest, public OnEveryCloudBackend {
 protected:
  // The community set-up runs first and the backend of this run is chosen after it, so it is in
  // place before the test body signs anybody in.
  void SetUp() override {
    AssignmentResultsTest::SetUp();
    useBackend();
  }
};

TEST_P(AssignmentAttacksTest, AttacksOnAssignmentsAndResultsAreRefused) {
  const InteractiveAssignmentData published = publishAsMona();
  const QString code = published.code;
  const QString mona = Cloud::auth().currentUser()->uid;
  const QString sara = signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  ASSERT_TRUE(runTask(InteractiveAssignmentService::recordResult(
      code, entry(QStringLiteral("Sara"), 2, 3, QStringLiteral("2026-12-16T10:00:00.000")))));
  // The service chooses the tag, so the id of Sara's genuine result has to be read back before the
  // rows can aim at it.
  const QString saraResult =
      listAsOperator(QStringLiteral("interactive_assignments/") + code + QStringLiteral("/results")).first().id;
  // A complete set of assignment fields without an owner. Each row adds what it needs, so that as
  // far as possible one wrong thing is left to cause the refusal. The title differs from the real
  // one, which makes a write that got through easy to see at the end.
  const Json over =
      Json{{"code", json::toStd(code)}, {"title", "mine now"}, {"taskType", "dictation"}, {"gradeId", "p4"},
           {"unitNumber", 1},           {"itemCount", 10},     {"teacherName", "Huda"},   {"createdAtIso", "x"}};
  // The fields come in by value, so adding an owner for one row leaves the shared set unchanged
  // for the others.
  const auto withOwner = [](Json fields, const QString &uid) {
    fields["teacherUid"] = json::toStd(uid);
    return fields;
  };
  // Reads the signed-in account at the moment of the call. The rows must therefore call it inside
  // their own function, after the sign-in for that row; called while the table is built it would
  // give Mona's uid. It also needs somebody to be signed in.
  const auto own = [](const QString &prefix) { return prefix + Cloud::auth().currentUser()->uid; };
  const QString results = QStringLiteral("interactive_assignments/") + code + QStringLiteral("/results");
  // A result's total is the assignment's own: a game's three stars, a dictation's item count.
  const QString dictation = publishAsMona(AssignmentTaskType::dictation).code;
  const auto outOf = [&](const QString &on, int score, int total) {
    // The inner function runs long after outOf has returned, so the three parameters are copied
    // into it; the things captured by reference belong to the test body and are still alive then.
    return [&, on, score, total] {
      Json fields = resultFields(own(QStringLiteral("uid_")), QStringLiteral("t"), score);
      // Replaces the 3 that resultFields always writes. Score and total then agree with each
      // other, for example 10000 of 10000, and just the comparison with the assignment can refuse
      // them.
      fields["total"] = total;
      return resultRef(on, own(QStringLiteral("uid_")) + QStringLiteral("__t")).set(fields);
    };
  };
  // Each row names who acts, the operation, a readable path for the failure message, and the
  // function that makes the attempt. The functions capture by reference, so the codes, ids and
  // helpers above have to stay in scope until the table has been run.
  const std::vector<RuleAttack> attacks{
      {"Sara", "create", "<game results>/<own>__t (10000 of 10000)", outOf(code, 10000, 10000)},
      {"anonymous", "create", "<game results>/<own>__t (2 of 2)", outOf(code, 2, 2)},
      {"Sara", "create", "<dictation results>/<own>__t (10000 of 10000)", outOf(dictation, 10000, 10000)},
      {"anonymous", "create", "<dictation results>/<own>__t (5 of 5 on ten words)", outOf(dictation, 5, 5)},
      {"Sara", "create", "<dictation results>/<own>__t (3 of 3, a game's total)", outOf(dictation, 3, 3)},
      // Nobody writes over an assignment, its owner included, nor removes one.
      {"Huda", "set", "interactive_assignments/<code>",
       [&] { return assignmentRef(code).set(withOwner(over, own(QString()))); }},
      {"Mona", "set", "interactive_assignments/<code>",
       [&] { return assignmentRef(code).set(withOwner(over, own(QString()))); }},
      {"Mona", "remove", "interactive_assignments/<code>", [&] { return assignmentRef(code).remove(); }},
      {"anonymous", "set", "interactive_assignments/<code>",
       [&] { return assignmentRef(code).set(withOwner(over, own(QString()))); }},
      // A new assignment in another's name, under a code of another form, or with results.
      {"Huda", "create", "interactive_assignments/ZZ9ZZ9 (Mona's uid)",
       [&] { return assignmentRef(QStringLiteral("ZZ9ZZ9")).set(withOwner(over, mona)); }},
      {"Huda", "create", "interactive_assignments/zz9zz9",
       [&] { return assignmentRef(QStringLiteral("zz9zz9")).set(withOwner(over, own(QString()))); }},
      {"Huda", "create", "interactive_assignments/ZZ9ZZ9 (results)",
       [&] {
         Json fields = withOwner(over, own(QString()));
         // The code inside is made to fit the document's name, so a mismatch between the two
         // cannot be the cause of the refusal; the results put in at creation are what is tested.
         fields["code"] = "ZZ9ZZ9";
         fields["results"] = Json::array({Json{{"studentName", "x"}}});
         return assignmentRef(QStringLiteral("ZZ9ZZ9")).set(fields);
       }},
      {"signed out", "get", "interactive_assignments/<code>", [&] { return dropValue(assignmentRef(code).get()); }},
      {"signed out", "create", "interactive_assignments/ZZ9ZZ9",
       [&] {
         // Starts from the fields without an owner because own() cannot be used here: there is no
         // signed-in user to read a uid from.
         Json fields = over;
         fields["code"] = "ZZ9ZZ9";
         fields["teacherUid"] = "";
         return assignmentRef(QStringLiteral("ZZ9ZZ9")).set(fields);
       }},
      // Results: under another's key, over one's own, beneath no assignment, read by others.
      {"Huda", "create", "<results>/uid_<sara>__t",
       [&] {
         // Id, key and tag all agree with each other and name Sara. What is wrong is that Huda is
         // the one writing.
         return resultRef(code, QStringLiteral("uid_") + sara + QStringLiteral("__t"))
             .set(resultFields(QStringLiteral("uid_") + sara, QStringLiteral("t")));
       }},
      {"Huda", "create", "<results>/uid_<huda>__t (Sara's key inside)",
       [&] {
         // The reverse case: the id is Huda's own, but the key inside is Sara's. Checking the id
         // alone would let this through and credit the result to another student.
         return resultRef(code, own(QStringLiteral("uid_")) + QStringLiteral("__t"))
             .set(resultFields(QStringLiteral("uid_") + sara, QStringLiteral("t")));
       }},
      {"Sara", "update", "<results>/<sara's>",
       [&] {
         // section() takes what follows the first "__", so "uid_x__t" gives "t" and the tag fits
         // the existing id. The fields are valid and the writer is the owner of the result; the
         // attempt is refused because it would raise a stored 2 to a 3.
         return resultRef(code, saraResult)
             .set(resultFields(QStringLiteral("uid_") + sara, saraResult.section(QStringLiteral("__"), 1), 3));
       }},
      {"Sara", "remove", "<results>/<sara's>", [&] { return resultRef(code, saraResult).remove(); }},
      {"Mona", "remove", "<results>/<sara's>", [&] { return resultRef(code, saraResult).remove(); }},
      {"Sara", "create", "interactive_assignments/ZZ9ZZ9/results/<own>__t",
       [&] {
         // Everything about the result is right except that no assignment ZZ9ZZ9 exists above it.
         return resultRef(QStringLiteral("ZZ9ZZ9"), own(QStringLiteral("uid_")) + QStringLiteral("__t"))
             .set(resultFields(own(QStringLiteral("uid_")), QStringLiteral("t")));
       }},
      {"Sara", "create", "<results>/<own>__t (score 99999)",
       [&] {
         return resultRef(code, own(QStringLiteral("uid_")) + QStringLiteral("__t"))
             .set(resultFields(own(QStringLiteral("uid_")), QStringLiteral("t"), 99999));
       }},
      {"Sara", "create", "<results>/<own>__t (score 4 of 3)",
       [&] {
         // The smallest score that is too high: 4 out of 3 tests the edge of the range, where the
         // far larger score in the row before does not.
         return resultRef(code, own(QStringLiteral("uid_")) + QStringLiteral("__t"))
             .set(resultFields(own(QStringLiteral("uid_")), QStringLiteral("t"), 4));
       }},
      {"anonymous", "create", "<results>/<own>__t (score 4 of 3)",
       [&] {
         return resultRef(code, own(QStringLiteral("uid_")) + QStringLiteral("__t"))
             .set(resultFields(own(QStringLiteral("uid_")), QStringLiteral("t"), 4));
       }},
      {"Sara", "list", results,
       [&] {
         // Sara has a result of her own in this collection, and that still does not let her list
         // the whole class.
         return dropValue(assignmentRef(code).collection(InteractiveAssignmentService::resultsCollection).get());
       }},
      {"anonymous", "list", results,
       [&] {
         return dropValue(assignmentRef(code).collection(InteractiveAssignmentService::resultsCollection).get());
       }},
      {"anonymous", "get", "<results>/<sara's>", [&] { return dropValue(resultRef(code, saraResult).get()); }},
      {"signed out", "create", "<results>/uid___t",
       [&] {
         // With no uid the parts "uid_" and "__t" join to "uid___t", so the id and the key inside
         // agree; a rule that compares just those two would accept it.
         return resultRef(code, QStringLiteral("uid___t"))
             .set(resultFields(QStringLiteral("uid_"), QStringLiteral("t")));
       }},
      {"Huda", "list", "interactive_assignments",
       [&] { return dropValue(Cloud::documents().collection(InteractiveAssignmentService::collection).get()); }},
      {"anonymous", "create", "interactive_assignments/ZZ9ZZ9 (Mona's uid)",
       [&] { return assignmentRef(QStringLiteral("ZZ9ZZ9")).set(withOwner(over, mona)); }},
      {"anonymous", "create", "<results>/uid_<sara>__t",
       [&] {
         return resultRef(code, QStringLiteral("uid_") + sara + QStringLiteral("__t"))
             .set(resultFields(QStringLiteral("uid_") + sara, QStringLiteral("t")));
       }},
      {"anonymous", "remove", "<results>/<sara's>", [&] { return resultRef(code, saraResult).remove(); }},
      {"signed out", "list", results,
       [&] {
         return dropValue(assignmentRef(code).collection(InteractiveAssignmentService::resultsCollection).get());
       }},
      {"signed out", "get", "<results>/<sara's>", [&] { return dropValue(resultRef(code, saraResult).get()); }},
      {"signed out", "remove", "interactive_assignments/<code>", [&] { return assignmentRef(code).remove(); }},
  };
  // Called with the name in a row to change to that account before the attempt. Two names are
  // special, signed out and anonymous; any other name is lower-cased to make the address of a
  // normal account, so a new name in the table needs no change here.
  expectRefused(attacks, [this](const QString &who) {
    if (who == QLatin1String("signed out")) return signOut();
    if (who == QLatin1String("anonymous")) return signInAsGuest();
    signIn(who.toLower() + QStringLiteral("@school.eg"), who);
  });
  // A refusal alone does not prove that nothing was written, so the document is read back: title
  // and owner must be those of the first publication.
  const DocumentSnapshot kept = readAsOperator(QStringLiteral("interactive_assignments/") + code);
  EXPECT_EQ(kept.data["title"], "Unit 3 games");
  EXPECT_EQ(kept.data["teacherUid"], json::toStd(mona));
  // The student's own result of fewer words is stored out of the assignment's ten.
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  // The counterpart to the refusals: a genuine result sent through the service must still be
  // accepted under the same rules. Sara reports 7 of 8, and the service stores the assignment's
  // own total of 10 while leaving the score at 7.
  ASSERT_TRUE(runTask(InteractiveAssignmentService::recordResult(
      dictation, entry(QStringLiteral("Sara"), 7, 8, QStringLiteral("2026-12-16T11:00:00.000")))));
  const QList<DocumentSnapshot> stored =
      listAsOperator(QStringLiteral("interactive_assignments/") + dictation + QStringLiteral("/results"));
  // Exactly one result also shows that none of the rows aimed at the dictation left a document
  // behind.
  ASSERT_EQ(stored.size(), 1);
  EXPECT_EQ(stored.front().data["total"], 10);
  EXPECT_EQ(stored.front().data["score"], 7);
}

// A TEST_P body runs only for the parameters it is given, so without this line the table would be
// compiled but run against no backend.
ON_EVERY_CLOUD_BACKEND(AssignmentAttacksTest);

}  // namespace
