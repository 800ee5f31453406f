// The rule set on its own: which rule a path meets, what each condition allows, and that
// whatever no rule names is refused.
#include <gtest/gtest.h>

#include "platform/cloud/cloud_rules.h"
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

Json badge(bool value) { return Json{{"name", "A"}, {"badge", value}}; }
}  // namespace

TEST(CloudRuleSet, AllowsOnlyWhatAMatchingRuleGrants) {
  const CloudRuleSet rules = sampleRules();
  const Case cases[] = {
      {"anyone reads a profile", {.operation = Op::get, .path = "profiles/a"}, true},
      {"a list needs a sign-in", {.operation = Op::list, .path = "profiles/a"}, false},
      {"a signed-in list", {.operation = Op::list, .uid = "b", .path = "profiles/a"}, true},
      {"the owner creates", {.operation = Op::create, .uid = "a", .path = "profiles/a", .newData = Json{{"name", "A"}}}, true},
      {"another account creates", {.operation = Op::create, .uid = "b", .path = "profiles/a", .newData = Json{{"name", "A"}}}, false},
      {"signed out creates", {.operation = Op::create, .path = "profiles/a", .newData = Json{{"name", "A"}}}, false},
      {"a new document with a badge", {.operation = Op::create, .uid = "a", .path = "profiles/a", .newData = badge(false)}, false},
      {"an update keeping the badge",
       {.operation = Op::update, .uid = "a", .path = "profiles/a", .oldData = badge(true), .newData = badge(true)}, true},
      {"an update granting the badge",
       {.operation = Op::update, .uid = "a", .path = "profiles/a", .oldData = badge(false), .newData = badge(true)}, false},
      {"an update adding the badge",
       {.operation = Op::update, .uid = "a", .path = "profiles/a", .oldData = Json{{"name", "A"}}, .newData = badge(false)}, false},
      {"an update dropping the badge",
       {.operation = Op::update, .uid = "a", .path = "profiles/a", .oldData = badge(true), .newData = Json{{"name", "A"}}}, false},
      {"no rule grants a removal", {.operation = Op::remove, .uid = "a", .path = "profiles/a", .oldData = badge(false)}, false},
      {"a subcollection is not its parent", {.operation = Op::get, .path = "profiles/a/notes/n"}, false},
      {"a collection no rule names", {.operation = Op::get, .uid = "a", .path = "other/a"}, false},
      {"the rest of a path, one level", {.operation = Op::remove, .uid = "a", .path = "open/x"}, true},
      {"the rest of a path, deeper", {.operation = Op::create, .uid = "a", .path = "open/x/y/z", .newData = Json::object()}, true},
      {"the rest needs one segment", {.operation = Op::get, .uid = "a", .path = "open"}, false},
      {"a document rule is not a file rule", {.resource = Resource::file, .operation = Op::get, .path = "profiles/a"}, false},
      {"the owner's file", {.resource = Resource::file, .operation = Op::create, .uid = "a", .path = "profiles/a/photo.jpg"}, true},
      {"another account's file", {.resource = Resource::file, .operation = Op::create, .uid = "b", .path = "profiles/a/photo.jpg"}, false},
      {"a file read no rule grants", {.resource = Resource::file, .operation = Op::get, .uid = "a", .path = "profiles/a/photo.jpg"}, false},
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
      .allow({Op::create, Op::update}, rule::allOf({rule::onlyFieldsChange({QStringLiteral("likes"), QStringLiteral("at")}),
                                                    rule::fieldStepAtMost(QStringLiteral("likes"), 1)}));
  const Json mine{{"uid", "a"}, {"status", "pending"}};
  const Json counted{{"likes", 4}, {"name", "T"}};
  const Case cases[] = {
      {"a pending request of one's own", {.operation = Op::create, .uid = "a", .path = "requests/1", .newData = mine}, true},
      {"a request in another's name", {.operation = Op::create, .uid = "b", .path = "requests/1", .newData = mine}, false},
      {"a request signed out", {.operation = Op::create, .path = "requests/1", .newData = mine}, false},
      {"a request approving itself",
       {.operation = Op::update, .uid = "a", .path = "requests/1", .oldData = mine, .newData = Json{{"uid", "a"}, {"status", "approved"}}},
       false},
      {"reading one's own", {.operation = Op::get, .uid = "a", .path = "requests/1", .oldData = mine}, true},
      {"reading another's", {.operation = Op::get, .uid = "b", .path = "requests/1", .oldData = mine}, false},
      {"reading what is not there", {.operation = Op::get, .uid = "a", .path = "requests/1"}, false},
      {"one more like", {.operation = Op::update, .path = "counters/t", .oldData = counted, .newData = Json{{"likes", 5}, {"name", "T"}}}, true},
      {"one less like", {.operation = Op::update, .path = "counters/t", .oldData = counted, .newData = Json{{"likes", 3}, {"name", "T"}}}, true},
      {"two more likes", {.operation = Op::update, .path = "counters/t", .oldData = counted, .newData = Json{{"likes", 6}, {"name", "T"}}}, false},
      {"a first like", {.operation = Op::create, .path = "counters/t", .newData = Json{{"likes", 1}}}, true},
      {"a like that is no whole number", {.operation = Op::create, .path = "counters/t", .newData = Json{{"likes", 0.5}}}, false},
      {"a listed field changes", {.operation = Op::update, .path = "counters/t", .oldData = counted,
                                  .newData = Json{{"likes", 4}, {"name", "T"}, {"at", 9}}}, true},
      {"another field changes", {.operation = Op::update, .path = "counters/t", .oldData = counted, .newData = Json{{"likes", 4}, {"name", "X"}}}, false},
      {"another field goes", {.operation = Op::update, .path = "counters/t", .oldData = counted, .newData = Json{{"likes", 4}}}, false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
}

TEST(CloudRuleSet, AJoinedIdTiesADocumentToItsWriterAndKey) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("notes/{id}"))
      .allow({Op::create}, rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("uid_"), QStringLiteral("{uid}"), QStringLiteral("__"),
                                                                   QStringLiteral("{field:page}")}))
      .allow({Op::update}, rule::allOf({rule::signedOut(), rule::idIsJoined(QStringLiteral("id"), {QStringLiteral("{field:device}")})}));
  const Json onK{{"page", "k"}};
  const Case cases[] = {
      {"the writer's id for the page", {.operation = Op::create, .uid = "a", .path = "notes/uid_a__k", .newData = onK}, true},
      {"another key in the id", {.operation = Op::create, .uid = "a", .path = "notes/uid_a__k2", .newData = onK}, false},
      {"another writer's id", {.operation = Op::create, .uid = "b", .path = "notes/uid_a__k", .newData = onK}, false},
      {"signed out", {.operation = Op::create, .path = "notes/uid___k", .newData = onK}, false},
      {"the key is no text", {.operation = Op::create, .uid = "a", .path = "notes/uid_a__1", .newData = Json{{"page", 1}}}, false},
      {"a device's own id, signed out", {.operation = Op::update, .path = "notes/d1", .oldData = Json::object(), .newData = Json{{"device", "d1"}}}, true},
      {"a device's id while signed in",
       {.operation = Op::update, .uid = "a", .path = "notes/d1", .oldData = Json::object(), .newData = Json{{"device", "d1"}}}, false},
  };
  for (const Case &c : cases) EXPECT_EQ(rules.allows(c.request), c.allowed) << c.name;
}

// A record readable once the caller's own document exists elsewhere (an answer key after one's
// own attempt), on the embedded engine and in the online cloud's text.
TEST(CloudRuleSet, ADocumentOfTheCallersOwnOpensAnother) {
  CloudRuleSet rules;
  rules.document(QStringLiteral("exams/{examId}/key/{part}"))
      .allow({Op::get}, rule::storedDocumentExists(QStringLiteral("exams/{examId}/attempts/uid_{auth.uid}")));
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
  EXPECT_TRUE(security_rules::firestoreRules(rules).contains(QStringLiteral(
      "allow get: if (request.auth != null && exists(/databases/$(database)/documents/exams/$(examId)/attempts/$('uid_' + request.auth.uid)));")))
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
