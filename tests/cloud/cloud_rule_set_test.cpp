// The rule set on its own: which rule a path meets, what each condition allows, and that
// whatever no rule names is refused.
#include <gtest/gtest.h>

#include <utility>

#include "platform/cloud/cloud_rules.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/clock.h"
#include "platform/cloud/security_rules_text.h"
#include "support/test_root.h"

namespace {
using Op = RuleRequest::Operation;
using Resource = RuleRequest::Resource;

CloudRuleSet sampleRules() {
  CloudRuleSet rules;
  const RuleCondition owner = rule::uidIs(QStringLiteral("uid"));
  const QStringList granted = {QStringLiteral("badge")};
  rules.document(QStringLiteral("profiles/{uid}"))
      .allow({Op::get}, rule::always())
      .allow({Op::list}, rule::signedIn())
      .allow({Op::create}, rule::allOf({owner, rule::fieldsAbsent(granted)}))
      .allow({Op::update}, rule::allOf({owner, rule::fieldsUnchanged(granted)}));
  rules.document(QStringLiteral("open/{rest=**}")).allow(rule_ops::all, rule::anyOf({rule::signedIn(), owner}));
  rules.file(QStringLiteral("profiles/{uid}/{name}")).allow(rule_ops::write, owner);
  return rules;
}

struct Case {
  const char *name;
  RuleRequest request;
  bool allowed;
};

QueryDefinition listOf(const QString &collection) { return QueryDefinition{.collectionPath = collection}; }

Json badge(bool value) { return Json{{"name", "A"}, {"badge", value}}; }
}  // namespace

TEST(CloudRuleSet, AllowsOnlyWhatAMatchingRuleGrants) {
  const CloudRuleSet rules = sampleRules();
  const Case cases[] = {
      {"anyone reads a profile", {.operation = Op::get, .path = "profiles/a"}, true},
      {"a list needs a sign-in", {.operation = Op::list, .path = "profiles", .query = listOf("profiles")}, false},
      {"a signed-in list", {.operation = Op::list, .uid = "b", .path = "profiles", .query = listOf("profiles")}, true},
      {"a list carries its query", {.operation = Op::list, .uid = "b", .path = "profiles"}, false},
      {"a list of a subcollection",
       {.operation = Op::list, .uid = "b", .path = "profiles/a/x", .query = listOf("profiles/a/x")},
       false},
      {"a list under a rest pattern",
       {.operation = Op::list, .uid = "a", .path = "open/x/y", .query = listOf("open/x/y")},
       true},
      {"a rest pattern takes the listed ids",
       {.operation = Op::list, .uid = "a", .path = "open", .query = listOf("open")},
       true},
      {"the owner creates",
       {.operation = Op::create, .uid = "a", .path = "profiles/a", .newData = Json{{"name", "A"}}},
       true},
      {"another account creates",
       {.operation = Op::create, .uid = "b", .path = "profiles/a", .newData = Json{{"name", "A"}}},
       false},
      {"signed out creates", {.operation = Op::create, .path = "profiles/a", .newData = Json{{"name", "A"}}}, false},
      {"a new document with a badge",
       {.operation = Op::create, .uid = "a", .path = "profiles/a", .newData = badge(false)},
       false},
      {"an update keeping the badge",
       {.operation = Op::update, .uid = "a", .path = "profiles/a", .oldData = badge(true), .newData = badge(true)},
       true},
      {"an update granting the badge",
       {.operation = Op::update, .uid = "a", .path = "profiles/a", .oldData = badge(false), .newData = badge(true)},
       false},
      {"an update adding the badge",
       {.operation = Op::update,
        .uid = "a",
        .path = "profiles/a",
        .oldData = Json{{"name", "A"}},
        .newData = badge(false)},
       false},
      {"an update dropping the badge",
       {.operation = Op::update,
        .uid = "a",
        .path = "profiles/a",
        .oldData = badge(true),
        .newData = Json{{"name", "A"}}},
       false},
      {"no rule grants a removal",
       {.operation = Op::remove, .uid = "a", .path = "profiles/a", .oldData = badge(false)},
       false},
      {"a subcollection is not its parent", {.operation = Op::get, .path = "profiles/a/notes/n"}, false},
      {"a collection no rule names", {.operation = Op::get, .uid = "a", .path = "other/a"}, false},
      {"the rest of a path, one level", {.operation = Op::remove, .uid = "a", .path = "open/x"}, true},
      {"the rest of a path, deeper",
       {.operation = Op::create, .uid = "a", .path = "open/x/y/z", .newData = Json::object()},
       true},
      {"the rest needs one segment", {.operation = Op::get, .uid = "a", .path = "open"}, false},
      {"a document rule is not a file rule",
       {.resource = Resource::file, .operation = Op::get, .path = "profiles/a"},
       false},
      {"the owner's file",
       {.resource = Resource::file, .operation = Op::create, .uid = "a", .path = "profiles/a/photo.jpg"},
       true},
      {"another account's file",
       {.resource = Resource::file, .operation = Op::create, .uid = "b", .path = "profiles/a/photo.jpg"},
       false},
      {"a file read no rule grants",
       {.resource = Resource::file, .operation = Op::get, .uid = "a", .path = "profiles/a/photo.jpg"},
       false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
}

// The conditions on values: a field's value, the requester's uid in a field, which fields may
// change and by how much a counter may move.
TEST(CloudRuleSet, ValueConditionsLookAtTheDataAfterTheWriteOrAsStored) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("requests/{id}"))
      .allow({Op::create, Op::update}, rule::allOf({rule::fieldIsUid(QStringLiteral("uid")),
                                                    rule::fieldEquals(QStringLiteral("status"), Json("pending"))}))
      .allow({Op::get}, rule::fieldIsUid(QStringLiteral("uid")));
  rules.document(QStringLiteral("counters/{id}"))
      .allow({Op::create, Op::update},
             rule::allOf({rule::onlyFieldsChange({QStringLiteral("likes"), QStringLiteral("at")}),
                          rule::fieldStepAtMost(QStringLiteral("likes"), 1)}));
  const Json mine{{"uid", "a"}, {"status", "pending"}};
  const Json counted{{"likes", 4}, {"name", "T"}};
  const Case cases[] = {
      {"a pending request of one's own",
       {.operation = Op::create, .uid = "a", .path = "requests/1", .newData = mine},
       true},
      {"a request in another's name",
       {.operation = Op::create, .uid = "b", .path = "requests/1", .newData = mine},
       false},
      {"a request signed out", {.operation = Op::create, .path = "requests/1", .newData = mine}, false},
      {"a request approving itself",
       {.operation = Op::update,
        .uid = "a",
        .path = "requests/1",
        .oldData = mine,
        .newData = Json{{"uid", "a"}, {"status", "approved"}}},
       false},
      {"reading one's own", {.operation = Op::get, .uid = "a", .path = "requests/1", .oldData = mine}, true},
      {"reading another's", {.operation = Op::get, .uid = "b", .path = "requests/1", .oldData = mine}, false},
      {"reading what is not there", {.operation = Op::get, .uid = "a", .path = "requests/1"}, false},
      {"one more like",
       {.operation = Op::update,
        .path = "counters/t",
        .oldData = counted,
        .newData = Json{{"likes", 5}, {"name", "T"}}},
       true},
      {"one less like",
       {.operation = Op::update,
        .path = "counters/t",
        .oldData = counted,
        .newData = Json{{"likes", 3}, {"name", "T"}}},
       true},
      {"two more likes",
       {.operation = Op::update,
        .path = "counters/t",
        .oldData = counted,
        .newData = Json{{"likes", 6}, {"name", "T"}}},
       false},
      {"a first like", {.operation = Op::create, .path = "counters/t", .newData = Json{{"likes", 1}}}, true},
      {"a like that is no whole number",
       {.operation = Op::create, .path = "counters/t", .newData = Json{{"likes", 0.5}}},
       false},
      {"a listed field changes",
       {.operation = Op::update,
        .path = "counters/t",
        .oldData = counted,
        .newData = Json{{"likes", 4}, {"name", "T"}, {"at", 9}}},
       true},
      {"another field changes",
       {.operation = Op::update,
        .path = "counters/t",
        .oldData = counted,
        .newData = Json{{"likes", 4}, {"name", "X"}}},
       false},
      {"another field goes",
       {.operation = Op::update, .path = "counters/t", .oldData = counted, .newData = Json{{"likes", 4}}},
       false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
}

TEST(CloudRuleSet, AJoinedIdTiesADocumentToItsWriterAndKey) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("notes/{id}"))
      .allow({Op::create},
             rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("uid_"), QStringLiteral("{uid}"),
                                                     QStringLiteral("__"), QStringLiteral("{field:page}")}))
      .allow({Op::update}, rule::allOf({rule::signedOut(),
                                        rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("{field:device}")})}));
  const Json onK{{"page", "k"}};
  const Case cases[] = {
      {"the writer's id for the page",
       {.operation = Op::create, .uid = "a", .path = "notes/uid_a__k", .newData = onK},
       true},
      {"another key in the id",
       {.operation = Op::create, .uid = "a", .path = "notes/uid_a__k2", .newData = onK},
       false},
      {"another writer's id", {.operation = Op::create, .uid = "b", .path = "notes/uid_a__k", .newData = onK}, false},
      {"signed out", {.operation = Op::create, .path = "notes/uid___k", .newData = onK}, false},
      {"the key is no text",
       {.operation = Op::create, .uid = "a", .path = "notes/uid_a__1", .newData = Json{{"page", 1}}},
       false},
      {"a device's own id, signed out",
       {.operation = Op::update, .path = "notes/d1", .oldData = Json::object(), .newData = Json{{"device", "d1"}}},
       true},
      {"a device's id while signed in",
       {.operation = Op::update,
        .uid = "a",
        .path = "notes/d1",
        .oldData = Json::object(),
        .newData = Json{{"device", "d1"}}},
       false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
}

// Records of named fields only, each of bounded size, and ids of a fixed form.
TEST(CloudRuleSet, ShapeConditionsBoundWhatAWriteHolds) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("notes/{id}"))
      .allow({Op::create},
             rule::allOf({rule::keysOnly({QStringLiteral("text"), QStringLiteral("count"), QStringLiteral("at")}),
                          rule::textAtMost(QStringLiteral("text"), 4),
                          rule::numberInRange(QStringLiteral("count"), 0, 10, rule::Absent::allowed),
                          rule::storeTimeOrKept(QStringLiteral("at"))}))
      .allow({Op::get}, rule::bindingMatches(QStringLiteral("id"), QStringLiteral("k_[0-9a-f]{4}")));
  rules.file(QStringLiteral("docs/{name}"))
      .allow({Op::create}, rule::allOf({rule::fieldEquals(QStringLiteral("contentType"), Json("application/pdf")),
                                        rule::numberInRange(QStringLiteral("size"), 1, 100, rule::Absent::allowed)}));
  // Written at the store's time 5.
  auto note = [](Json data) {
    return RuleRequest{
        .operation = Op::create, .path = "notes/n", .newData = std::move(data), .time = Timestamp::fromMicros(5)};
  };
  auto pdf = [](qint64 size) {
    return RuleRequest{.resource = Resource::file,
                       .operation = Op::create,
                       .path = "docs/a.pdf",
                       .newData = Json{{"contentType", "application/pdf"}, {"size", size}}};
  };
  const Case cases[] = {
      {"named fields within their sizes",
       note(Json{{"text", "abcd"}, {"count", 10}, {"at", Timestamp::fromMicros(5).toJson()}}), true},
      {"a field left out", note(Json{{"count", 0}}), true},
      {"an unnamed field", note(Json{{"text", "a"}, {"extra", "x"}}), false},
      {"a text too long", note(Json{{"text", "abcde"}}), false},
      {"four Arabic letters are four characters", note(Json{{"text", "\u0645\u0646\u0649\u0627"}}), true},
      {"a text field holding a list", note(Json{{"text", Json::array({"a"})}}), false},
      {"a number too large", note(Json{{"count", 11}}), false},
      {"a number below the least", note(Json{{"count", -1}}), false},
      {"a number field holding text", note(Json{{"count", "3"}}), false},
      {"a time field holding a map", note(Json{{"at", Json{{"big", "x"}}}}), false},
      {"a time the writer picked", note(Json{{"at", Timestamp::fromMicros(6).toJson()}}), false},
      {"an id of the fixed form", {.operation = Op::get, .path = "notes/k_09af"}, true},
      {"an id of another form", {.operation = Op::get, .path = "notes/k_09afz"}, false},
      {"an id with the form inside it", {.operation = Op::get, .path = "notes/xk_09af"}, false},
      {"a file within its size", pdf(100), true},
      {"an empty file", pdf(0), false},
      {"a file too large", pdf(101), false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
}

// A record readable once the caller's own document exists elsewhere (an answer key after one's
// own attempt), on the embedded engine and in the online cloud's text.
TEST(CloudRuleSet, ADocumentOfTheCallersOwnOpensAnother) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("exams/{examId}/key/{part}"))
      .allow({Op::get}, rule::documentExists(QStringLiteral("exams/{examId}/attempts/uid_{request.auth.uid}"),
                                             rule::Moment::stored));
  const auto stored = [](const QString &path) -> std::optional<Json> {
    if (path == QLatin1String("exams/e1/attempts/uid_a")) return Json::object();
    return std::nullopt;
  };
  const Case cases[] = {
      {"the caller's attempt is stored", {.uid = "a", .path = "exams/e1/key/answers", .readStored = stored}, true},
      {"another exam", {.uid = "a", .path = "exams/e2/key/answers", .readStored = stored}, false},
      {"another caller", {.uid = "b", .path = "exams/e1/key/answers", .readStored = stored}, false},
      {"signed out", {.path = "exams/e1/key/answers", .readStored = stored}, false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
  EXPECT_TRUE(security_rules::firestoreRules(rules).contains(
      QStringLiteral("exists(/databases/$(database)/documents/exams/$(examId)/attempts/$('uid_' + request.auth.uid))")))
      << security_rules::firestoreRules(rules).toStdString();
}

TEST(CloudRules, NothingInstalledRefusesAndATestRestrictionNarrowsTheInstalledSet) {
  FreshRoot root;
  CloudRules::resetForTesting();
  const RuleRequest read{.operation = Op::get, .path = "profiles/a"};
  EXPECT_FALSE(CloudRules::allows(read));

  CloudRules::install(sampleRules());
  EXPECT_TRUE(CloudRules::allows(read));
  // A restriction never opens what the set refuses.
  CloudRules::restrictForTesting([](const RuleRequest &) { return true; });
  EXPECT_FALSE(CloudRules::allows({.operation = Op::get, .path = "other/a"}));
  CloudRules::restrictForTesting([](const RuleRequest &) -> bool { throw std::runtime_error("broken check"); });
  EXPECT_FALSE(CloudRules::allows(read));
  CloudRules::restrictForTesting({});
  EXPECT_TRUE(CloudRules::allows(read));
}

// A counter and its per-account mark: the counter moves by exactly one only when the same
// batch creates (or removes) the mark, read from the state the batch leaves behind; the mark
// goes only with the counter's step; neither ever goes below zero.
TEST(CloudRuleSet, BatchConditionsSeeTheOtherWritesOfTheBatch) {
  CloudRuleSet rules;
  const QString mark = QStringLiteral("posts/{post}/likes/{request.auth.uid}");
  const RuleCondition markCreated = rule::allOf({rule::isNot(rule::documentExists(mark, rule::Moment::stored)),
                                                 rule::documentExists(mark, rule::Moment::afterBatch)});
  rules.document(QStringLiteral("posts/{post}"))
      .allow({Op::update}, rule::allOf({rule::fieldMovesBy(QStringLiteral("likes"), 1), markCreated}))
      .allow({Op::update}, rule::allOf({rule::fieldMovesBy(QStringLiteral("likes"), -1),
                                        rule::numberInRange(QStringLiteral("likes"), 0, 100, rule::Absent::refused)}));
  rules.document(QStringLiteral("posts/{post}/likes/{uid}"))
      .allow({Op::create},
             rule::allOf({rule::uidIs(QStringLiteral("uid")),
                          rule::documentFieldMovesBy(QStringLiteral("posts/{post}"), QStringLiteral("likes"), 1)}));
  rules.document(QStringLiteral("fans/{uid}"))
      .allow({Op::create}, rule::documentFieldIs(QStringLiteral("posts/p"), QStringLiteral("likes"), Json(0), Json(0),
                                                 rule::Moment::stored));

  const auto reader = [](const std::map<QString, Json> &docs) {
    return [docs](const QString &path) -> std::optional<Json> {
      const auto it = docs.find(path);
      return it == docs.end() ? std::nullopt : std::optional<Json>(it->second);
    };
  };
  const auto request = [&](Op op, const QString &uid, const QString &path, Json before, std::optional<Json> after,
                           std::map<QString, Json> stored, std::map<QString, Json> afterBatch) {
    RuleRequest r{.operation = op, .uid = uid, .path = path, .oldData = before, .newData = std::move(after)};
    r.readStored = reader(std::move(stored));
    r.readAfter = reader(std::move(afterBatch));
    return r;
  };
  const Json one{{"likes", 1}}, zero{{"likes", 0}}, two{{"likes", 2}};
  const Case cases[] = {
      {"a step with the liker's new mark",
       request(Op::update, "u", "posts/p", zero, one, {}, {{"posts/p/likes/u", Json::object()}}), true},
      {"a step without a mark", request(Op::update, "u", "posts/p", zero, one, {}, {}), false},
      {"a step with a mark that was there",
       request(Op::update, "u", "posts/p", zero, one, {{"posts/p/likes/u", Json::object()}},
               {{"posts/p/likes/u", Json::object()}}),
       false},
      {"another account's mark",
       request(Op::update, "u", "posts/p", zero, one, {}, {{"posts/p/likes/v", Json::object()}}), false},
      {"two steps", request(Op::update, "u", "posts/p", zero, two, {}, {{"posts/p/likes/u", Json::object()}}), false},
      {"signed out", request(Op::update, "", "posts/p", zero, one, {}, {{"posts/p/likes/", Json::object()}}), false},
      {"below zero", request(Op::update, "u", "posts/p", zero, Json{{"likes", -1}}, {}, {}), false},
      {"a mark with the counter's step",
       request(Op::create, "u", "posts/p/likes/u", Json(), Json::object(), {{"posts/p", zero}}, {{"posts/p", one}}),
       true},
      {"a mark alone",
       request(Op::create, "u", "posts/p/likes/u", Json(), Json::object(), {{"posts/p", zero}}, {{"posts/p", zero}}),
       false},
      {"a missing document counts as its default", request(Op::create, "", "fans/a", Json(), Json::object(), {}, {}),
       true},
      {"a stored value that differs", request(Op::create, "", "fans/a", Json(), Json::object(), {{"posts/p", one}}, {}),
       false},
  };
  for (const Case &c : cases) {
    RuleRequest r = c.request;
    if (r.oldData && r.oldData->is_null()) r.oldData.reset();
    EXPECT_EQ(rules.allows(r), c.allowed) << c.name;
  }
}

// A poll's vote: the option the new record names gains one, the total gains one, and nothing
// else of the poll moves; a list is judged as a read, which the condition lets through.
TEST(CloudRuleSet, OneItemsCountMovesByOneWithTheRecordThatNamesIt) {
  CloudRuleSet rules;
  const QString record = QStringLiteral("posts/{post}/votes/{field:lastVoter}");
  rules.document(QStringLiteral("posts/{post}"))
      .allow({Op::update, Op::list},
             rule::itemCountMovesByOne(QStringLiteral("poll"), QStringLiteral("options"), QStringLiteral("votes"),
                                       QStringLiteral("total"), record, QStringLiteral("option"), 3));
  const auto poll = [](std::vector<Json> votes, Json total, const char *question = "Q?") {
    Json options = Json::array();
    for (size_t i = 0; i < votes.size(); ++i) options.push_back(Json{{"text", std::to_string(i)}, {"votes", votes[i]}});
    return Json{{"poll", Json{{"question", question}, {"options", options}, {"total", total}}}, {"lastVoter", "u"}};
  };
  const auto vote = [](Json option) { return std::map<QString, Json>{{"posts/p/votes/u", Json{{"option", option}}}}; };
  const auto request = [](Json before, Json after, const std::map<QString, Json> &afterBatch) {
    RuleRequest r{.operation = Op::update, .uid = "u", .path = "posts/p", .oldData = before, .newData = after};
    r.readAfter = [afterBatch](const QString &path) -> std::optional<Json> {
      const auto it = afterBatch.find(path);
      return it == afterBatch.end() ? std::nullopt : std::optional<Json>(it->second);
    };
    return r;
  };
  const Json start = poll({2, 0}, 2);
  Json uncounted = start;
  uncounted["poll"]["options"][1].erase("votes");
  Json renamed = poll({3, 0}, 3);
  renamed["poll"]["options"][1]["text"] = "other";
  const Case cases[] = {
      {"the voted option", request(start, poll({2, 1}, 3), vote(1)), true},
      {"a missing count counts as zero", request(uncounted, poll({2, 1}, 3), vote(1)), true},
      {"another option than the record's", request(start, poll({3, 0}, 3), vote(1)), false},
      {"two steps", request(start, poll({2, 2}, 4), vote(1)), false},
      {"another count moves too", request(start, poll({1, 1}, 2), vote(1)), false},
      {"the total stays", request(start, poll({2, 1}, 2), vote(1)), false},
      {"the question changes", request(start, poll({2, 1}, 3, "Other?"), vote(1)), false},
      {"an option's text changes", request(start, renamed, vote(0)), false},
      {"an option added", request(start, poll({2, 0, 1}, 3), vote(2)), false},
      {"no record", request(start, poll({2, 1}, 3), {}), false},
      {"an index past the list", request(start, poll({2, 0}, 3), vote(2)), false},
      {"more options than the rules follow", request(poll({0, 0, 0, 0}, 0), poll({1, 0, 0, 0}, 1), vote(0)), false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
  RuleRequest list{.operation = Op::list, .uid = "u", .path = "posts"};
  list.query = listOf(QStringLiteral("posts"));
  EXPECT_TRUE(rules.allows(list)) << "a list reads, and reads pass";
}

// A template part may drop a leading prefix of its value: "{key|tkey_}" names the claim of a
// name key; a value without the prefix names no document.
TEST(CloudRuleSet, ATemplatePartDropsItsPrefix) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("flags/{key}"))
      .allow({Op::update}, rule::isNot(rule::documentFieldIsUid(QStringLiteral("names/{key|tkey_}"),
                                                                QStringLiteral("uid"), rule::Moment::stored)));
  const auto request = [](const QString &key) {
    RuleRequest r{.operation = Op::update,
                  .uid = "u",
                  .path = "flags/" + key,
                  .oldData = Json::object(),
                  .newData = Json::object()};
    r.readStored = [](const QString &path) -> std::optional<Json> {
      if (path == QLatin1String("names/mona")) return Json{{"uid", "u"}};
      if (path == QLatin1String("names/tkey_mona")) return Json{{"uid", "u"}};
      return std::nullopt;
    };
    return r;
  };
  const Case cases[] = {
      {"one's own name key", request("tkey_mona"), false},
      {"another's name key", request("tkey_sara"), true},
      {"a key without the prefix", request("mona"), true},
      {"the prefix alone", request("tkey_"), true},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
}

// What a guest's anonymous account, a writer's id, a list of who acted and a fresh list of
// counts let through, on the embedded engine, and how the online cloud's text says it.
TEST(CloudRuleSet, GuestsIdsListsOfActorsAndFreshCountsAreBound) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("pages/{id}")).allow({Op::create}, rule::notAnonymous());
  rules.document(QStringLiteral("blocks/{id}"))
      .allow({Op::create}, rule::idBeginsWithUid(QStringLiteral("id"), QStringLiteral("__")));
  rules.document(QStringLiteral("flags/{key}"))
      .allow({Op::create, Op::update}, rule::listGainsOnlyUid(QStringLiteral("by")));
  rules.document(QStringLiteral("polls/{id}"))
      .allow({Op::create}, rule::itemCountsAreZero(QStringLiteral("poll"), QStringLiteral("options"),
                                                   QStringLiteral("votes"), QStringLiteral("total"), 2));
  rules.document(QStringLiteral("quizzes/{id}"))
      .allow({Op::create, Op::update},
             rule::allOf({rule::mapTextAtMost(QStringLiteral("poll"), QStringLiteral("question"), 3),
                          rule::itemTextsAtMost(QStringLiteral("poll"), QStringLiteral("options"),
                                                QStringLiteral("text"), 2, 2),
                          rule::textKeptOrAtMost(QStringLiteral("title"), 3)}));
  const auto write = [](const char *path, const char *uid, std::optional<Json> before, Json after,
                        bool anonymous = false) {
    return RuleRequest{.operation = before ? Op::update : Op::create,
                       .uid = uid,
                       .anonymous = anonymous,
                       .path = path,
                       .oldData = std::move(before),
                       .newData = std::move(after)};
  };
  const auto poll = [](const std::vector<Json> &votes, Json total) {
    Json options = Json::array();
    for (const Json &v : votes)
      options.push_back(v.is_null() ? Json{{"text", "a"}} : Json{{"text", "a"}, {"votes", v}});
    return Json{{"poll", Json{{"options", options}, {"total", total}}}};
  };
  const Json by{{"by", Json::array({"t1"})}};
  const auto quiz = [](const char *question, const std::vector<const char *> &options) {
    Json items = Json::array();
    for (const char *o : options) items.push_back(Json{{"text", o}});
    return Json{{"poll", Json{{"question", question}, {"options", items}}}};
  };
  const Case cases[] = {
      {"an account signed up", write("pages/p", "u", {}, Json::object()), true},
      {"a guest's anonymous account", write("pages/p", "g", {}, Json::object(), true), false},
      {"nobody signed in", write("pages/p", "", {}, Json::object()), false},
      {"an id of the writer's", write("blocks/u__uid_x", "u", {}, Json::object()), true},
      {"an id of another's", write("blocks/v__uid_x", "u", {}, Json::object()), false},
      {"an id that only begins with the uid", write("blocks/u2__uid_x", "u", {}, Json::object()), false},
      {"an id of the uid alone", write("blocks/u", "u", {}, Json::object()), false},
      {"the first to act", write("flags/k", "u", {}, Json{{"by", Json::array({"u"})}}), true},
      {"one more actor", write("flags/k", "u", by, Json{{"by", Json::array({"t1", "u"})}}), true},
      {"the list unchanged", write("flags/k", "u", by, by), true},
      {"another's uid added", write("flags/k", "u", by, Json{{"by", Json::array({"t1", "t2"})}}), false},
      {"an actor taken out", write("flags/k", "u", by, Json{{"by", Json::array({"u"})}}), false},
      {"the list emptied", write("flags/k", "u", by, Json{{"by", Json::array()}}), false},
      {"oneself twice", write("flags/k", "u", by, Json{{"by", Json::array({"t1", "u", "u"})}}), false},
      {"no list but a number", write("flags/k", "u", by, Json{{"by", 9}}), false},
      {"no poll", write("polls/p", "u", {}, Json::object()), true},
      {"a null poll", write("polls/p", "u", {}, Json{{"poll", nullptr}}), true},
      {"a poll with no votes", write("polls/p", "u", {}, poll({0, nullptr}, 0)), true},
      {"a poll with votes in an option", write("polls/p", "u", {}, poll({0, 5}, 0)), false},
      {"a poll with a total", write("polls/p", "u", {}, poll({0, 0}, 5)), false},
      {"a count that is no number", write("polls/p", "u", {}, poll({"many", 0}, 0)), false},
      {"more options than the rules follow", write("polls/p", "u", {}, poll({0, 0, 0}, 0)), false},
      {"a poll that is a list", write("polls/p", "u", {}, Json{{"poll", Json::array()}}), false},
      {"poll texts within their sizes", write("quizzes/q", "u", {}, quiz("abc", {"ab", "a"})), true},
      {"no poll texts", write("quizzes/q", "u", {}, Json{{"poll", Json{{"options", Json::array({Json::object()})}}}}),
       true},
      {"a question too long", write("quizzes/q", "u", {}, quiz("abcd", {"a"})), false},
      {"the second option too long", write("quizzes/q", "u", {}, quiz("a", {"a", "abc"})), false},
      {"more options than the rules follow", write("quizzes/q", "u", {}, quiz("a", {"a", "b", "c"})), false},
      {"an option that is no map", write("quizzes/q", "u", {}, Json{{"poll", Json{{"options", Json::array({"a"})}}}}),
       false},
      {"a question that is no text", write("quizzes/q", "u", {}, Json{{"poll", Json{{"question", 5}}}}), false},
      {"a title stored long, kept",
       write("quizzes/q", "u", Json{{"title", "abcdef"}}, Json{{"title", "abcdef"}, {"x", 1}}), true},
      {"a title made long", write("quizzes/q", "u", Json{{"title", "abc"}}, Json{{"title", "abcdef"}}), false},
      {"a title cleared to none", write("quizzes/q", "u", Json{{"title", "abcdef"}}, Json{{"title", nullptr}}), true},
      {"a new document's long title", write("quizzes/q", "u", {}, Json{{"title", "abcd"}}), false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;

  const QString text = security_rules::firestoreRules(rules);
  for (
      const char *expected :
      {"request.auth.token.firebase.sign_in_provider != 'anonymous'",
       "id[0:(request.auth.uid + '__').size()] == request.auth.uid + '__'",
       "request.resource.data.get('by', []).toSet().difference(resource.data.get('by', []).toSet()).hasOnly([request.auth.uid])",
       // Each possible option through one function, the list's length bounding them.
       "(n <= 1 || countIsZero1(items[1]))", "let v = item.get('votes', 0);", "v is int && v == 0",
       "(n <= 1 || textFits3(items[1]))", "item.get('text', '').matches('(?s).{0,2}')",
       "request.resource.data.poll.get('question', '').matches('(?s).{0,3}')"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  }
}

// A list that must address the owner of another document, a list that must be long enough, a
// field that must repeat another document's, and a time that must be the write's own.
TEST(CloudRuleSet, WritesTiedToAnotherDocumentsOwnerOrToTheirOwnTime) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("notices/{id}"))
      .allow({Op::create}, rule::listNamesOnlyOwnerOf(QStringLiteral("to"), QStringLiteral("uid_"),
                                                      QStringLiteral("posts/{field:postId}"), QStringLiteral("author"),
                                                      QStringLiteral("key_"), 8));
  rules.document(QStringLiteral("flags/{key}"))
      .allow({Op::create, Op::update}, rule::listHoldsAtLeast(QStringLiteral("by"), 3));
  rules.document(QStringLiteral("walls/{id}"))
      .allow({Op::create},
             rule::allOf({rule::fieldEqualsDocumentField(QStringLiteral("name"), QStringLiteral("names/{field:key}"),
                                                         QStringLiteral("name"), rule::Moment::stored),
                          rule::fieldIsRequestTime(QStringLiteral("at"))}));
  const Timestamp now = Timestamp::fromMicros(1'700'000'000'000'000);
  const auto write = [&](const char *path, Json after) {
    RuleRequest r{.operation = Op::create, .uid = "u", .path = path, .newData = std::move(after)};
    r.time = now;
    r.readStored = [](const QString &at) -> std::optional<Json> {
      if (at == QLatin1String("posts/p1")) return Json{{"author", "mona"}};
      if (at == QLatin1String("posts/p2")) return Json{{"author", 7}};
      if (at == QLatin1String("names/mona")) return Json{{"uid", "u"}, {"name", "Mona"}};
      return std::nullopt;
    };
    return r;
  };
  const auto notice = [](const char *post, Json to) { return Json{{"postId", post}, {"to", std::move(to)}}; };
  const auto wall = [](const char *key, Json name, Json at) {
    return Json{{"key", key}, {"name", std::move(name)}, {"at", std::move(at)}};
  };
  const Json flags3{{"by", Json::array({"a", "b", "c"})}};
  const Case cases[] = {
      {"the post's author", write("notices/n", notice("p1", Json::array({"uid_mona"}))), true},
      {"the author and the page's key", write("notices/n", notice("p1", Json::array({"uid_mona", "key_mona"}))), true},
      {"another account", write("notices/n", notice("p1", Json::array({"uid_sara"}))), false},
      {"the author and another account", write("notices/n", notice("p1", Json::array({"uid_mona", "uid_sara"}))),
       false},
      {"the author second", write("notices/n", notice("p1", Json::array({"key_mona", "uid_mona"}))), false},
      {"a key of a page of text", write("notices/n", notice("p1", Json::array({"uid_mona", "key_123456789"}))), false},
      {"three names", write("notices/n", notice("p1", Json::array({"uid_mona", "key_a", "key_b"}))), false},
      {"nobody", write("notices/n", notice("p1", Json::array())), false},
      {"a post that does not exist", write("notices/n", notice("p9", Json::array({"uid_mona"}))), false},
      {"a post whose author is no text", write("notices/n", notice("p2", Json::array({"uid_7"}))), false},
      {"no post named", write("notices/n", Json{{"to", Json::array({"uid_mona"})}}), false},
      {"three in the list", write("flags/k", flags3), true},
      {"two in the list", write("flags/k", Json{{"by", Json::array({"a", "b"})}}), false},
      {"no list", write("flags/k", Json{{"by", 3}}), false},
      {"the claim's name, at the write's time", write("walls/w", wall("mona", "Mona", now.toJson())), true},
      {"another spelling", write("walls/w", wall("mona", "MONA", now.toJson())), false},
      {"no name", write("walls/w", Json{{"key", "mona"}, {"at", now.toJson()}}), false},
      {"a key nobody claimed", write("walls/w", wall("sara", "Sara", now.toJson())), false},
      {"a time of the writer's choosing", write("walls/w", wall("mona", "Mona", Timestamp::fromMicros(5).toJson())),
       false},
      {"a date as text", write("walls/w", wall("mona", "Mona", "2026-12-16T10:00:00")), false},
      {"no time", write("walls/w", Json{{"key", "mona"}, {"name", "Mona"}}), false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;

  const QString text = security_rules::firestoreRules(rules);
  for (
      const char *expected :
      {"namesOwner1(request.resource.data.get('to', null), get(/databases/$(database)/documents/posts/$(request.resource.data.postId)).data.get('author', null))",
       "keys[0] == 'uid_' + owner", "keys[1].matches('(?s)key_.{0,4}')", "request.resource.data.by.size() >= 3",
       "request.resource.data.name == get(/databases/$(database)/documents/names/$(request.resource.data.key)).data.get('name', null)",
       "request.resource.data.at == request.time"}) {
    EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
  }
}

// Reads of missing ids are slowed down per caller and for all the callers of the installation
// together: one fresh account after another starts no count afresh.
TEST(CloudRules, MissesAreLimitedPerCallerAndForTheWholeInstallation) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("codes/{code}"))
      .allow({Op::get}, rule::always())
      .limitMisses({.misses = 2, .windowMs = 60000});
  CloudRules::install(rules);
  Clock::setFixedNowForTesting(QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00"), Qt::ISODate));
  RuleRequest read;
  read.path = QStringLiteral("codes/guess");
  const auto throttled = [&](const char *uid, bool found = false) {
    read.uid = QString::fromLatin1(uid);
    read.oldData = found ? std::optional<Json>(Json::object()) : std::nullopt;
    return CloudRules::throttles(read);
  };
  EXPECT_FALSE(throttled("a"));
  EXPECT_FALSE(throttled("a"));
  EXPECT_TRUE(throttled("a")) << "the caller's own two misses";
  const int installation = 2 * MissLimit::callersPerInstallation;
  const char *fresh[] = {"b", "c", "d", "e"};
  int allowed = 2;
  for (const char *uid : fresh) {
    for (int i = 0; i < 2; ++i) {
      if (!throttled(uid)) ++allowed;
    }
  }
  EXPECT_EQ(allowed, installation) << "fresh accounts share the installation's misses";
  EXPECT_TRUE(throttled("f", true)) << "then even a hit waits";
  Clock::setFixedNowForTesting(Clock::now().addSecs(61));
  EXPECT_FALSE(throttled("f"));
  Clock::resetForTesting();
  CloudRules::resetForTesting();
}
