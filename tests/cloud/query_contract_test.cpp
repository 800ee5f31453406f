#include "cloud_contract.h"

class QueryContract : public CloudContract {
 protected:
  void SetUp() override {
    CloudContract::SetUp();
    // The composite indexes the queries below need online, as the project would declare them.
    CloudRuleSet rules = openRulesForTesting();
    using F = QueryIndexField;
    rules.index(QStringLiteral("students"), {F::ascending("city"), F::ascending("score")});
    rules.index(QStringLiteral("students"), {F::ascending("city"), F::descending("score")});
    rules.index(QStringLiteral("students"), {F::ascending("grade"), F::descending("score")});
    CloudRules::install(std::move(rules));
    // A small class list with every kind of field the filters meet.
    const std::vector<std::pair<const char *, Json>> rows = {
        {"a", {{"grade", "p4"}, {"score", 90}, {"tags", {"x", "y"}}, {"city", "Cairo"}, {"age", 10}}},
        {"b", {{"grade", "p4"}, {"score", 75.5}, {"tags", {"y"}}, {"city", "Giza"}, {"age", 11}}},
        {"c", {{"grade", "p5"}, {"score", 60}, {"tags", Json::array()}, {"city", "Cairo"}, {"age", nullptr}}},
        {"d", {{"grade", "p5"}, {"score", 90}, {"tags", {"z"}}, {"city", "Alex"}}},
        {"e", {{"grade", "p6"}, {"score", "n/a"}, {"city", "Giza"}, {"age", 12}}},
    };
    WriteBatch batch = db().batch();
    for (const auto &[id, data] : rows) batch.set(db().collection("students").doc(QString::fromLatin1(id)), data);
    await(batch.commit());
  }

  QStringList ids(const Query &query) {
    QStringList out;
    for (const DocumentSnapshot &doc : await(query.get()).docs) out << doc.id;
    return out;
  }
};
ON_EVERY_CLOUD_BACKEND(QueryContract);

TEST_P(QueryContract, FiltersOrdersLimitsAndCursors) {
  const CollectionReference s = db().collection("students");
  struct Case {
    const char *name;
    Query query;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {"whole collection by id", s, {"a", "b", "c", "d", "e"}},
      {"==", s.where("grade", WhereOp::equal, "p4"), {"a", "b"}},
      {"== matches an integer against a real", s.where("score", WhereOp::equal, 90.0), {"a", "d"}},
      {"== null", s.where("age", WhereOp::equal, nullptr), {"c"}},
      {"!= leaves out missing and null fields", s.where("age", WhereOp::notEqual, 10), {"b", "e"}},
      {"< only within numbers", s.where("score", WhereOp::lessThan, 90), {"c", "b"}},
      {"<=", s.where("score", WhereOp::lessThanOrEqual, 75.5), {"c", "b"}},
      {">", s.where("age", WhereOp::greaterThan, 10), {"b", "e"}},
      {">= on text", s.where("city", WhereOp::greaterThanOrEqual, "Cairo"), {"a", "c", "b", "e"}},
      {"array-contains", s.where("tags", WhereOp::arrayContains, "y"), {"a", "b"}},
      {"array-contains-any", s.where("tags", WhereOp::arrayContainsAny, Json{"x", "z"}), {"a", "d"}},
      {"in", s.where("grade", WhereOp::in, Json{"p5", "p6"}), {"c", "d", "e"}},
      {"not-in", s.where("city", WhereOp::notIn, Json{"Cairo", "Alex"}), {"b", "e"}},
      {"combined filters", s.where("grade", WhereOp::equal, "p5").where("city", WhereOp::equal, "Cairo"), {"c"}},
      {"equality and range", s.where("city", WhereOp::equal, "Cairo").where("score", WhereOp::greaterThan, 70), {"a"}},
      {"dotted path into nothing", s.where("profile.name", WhereOp::equal, "x"), {}},
      {"order leaves out documents without the field", s.orderBy("age"), {"c", "a", "b", "e"}},
      {"order descending, ties by id descending",
       s.orderBy("score", true).where("score", WhereOp::greaterThan, 0),
       {"d", "a", "b", "c"}},
      {"two order fields", s.orderBy("city").orderBy("score", true), {"d", "a", "c", "e", "b"}},
      {"order across kinds: numbers before text", s.orderBy("score"), {"c", "b", "a", "d", "e"}},
      {"limit", s.orderBy("city").limit(2), {"d", "a"}},
      {"limit zero", s.limit(0), {}},
      {"limit to last keeps the order", s.orderBy("city").limitToLast(2), {"b", "e"}},
      {"start at", s.orderBy("city").startAt({"Cairo"}), {"a", "c", "b", "e"}},
      {"start after", s.orderBy("city").startAfter({"Cairo"}), {"b", "e"}},
      {"start after two fields", s.orderBy("city").orderBy("score").startAfter({"Cairo", 60}), {"a", "b", "e"}},
      {"start after a document id", s.orderBy("city").startAfter({"Cairo", "a"}), {"c", "b", "e"}},
      {"cursor and limit", s.orderBy("score", true).startAfter({90}).limit(1), {"b"}},
  };
  for (const Case &c : cases) EXPECT_EQ(ids(c.query), c.expected) << c.name;
}

TEST_P(QueryContract, MalformedQueriesFail) {
  const CollectionReference s = db().collection("students");
  const std::vector<std::pair<const char *, Query>> cases = {
      {"in without a list", s.where("grade", WhereOp::in, "p4")},
      {"not-in with an empty list", s.where("grade", WhereOp::notIn, Json::array())},
      {"array-contains-any without a list", s.where("tags", WhereOp::arrayContainsAny, "x")},
      {"limit to last without an order", s.limitToLast(1)},
      {"negative limit", s.limit(-1)},
      {"a cursor longer than the order", s.orderBy("city").startAt({"a", "b", "c"})},
  };
  for (const auto &[name, query] : cases)
    EXPECT_EQ(failureCode(query.get()), QStringLiteral("invalid-argument")) << name;
}

TEST_P(QueryContract, ResultsFollowWrites) {
  const Query p4 = db().collection("students").where("grade", WhereOp::equal, "p4");
  await(db().doc("students/a").update({{"grade", "p5"}}));
  await(db().doc("students/z").set({{"grade", "p4"}}));
  await(db().doc("students/b").remove());
  EXPECT_EQ(ids(p4), (QStringList{"z"}));
}

// A limited query ordered on one field answers as the whole ordered result cut to its limit,
// also after writes that move, add, remove or un-order documents once it has run.
TEST_P(QueryContract, OrderedLimitedResultsFollowWrites) {
  const CollectionReference s = db().collection("students");
  struct Case {
    const char *name;
    Query limited;
    Query whole;
    int limit;
    bool fromEnd;
  };
  const std::vector<Case> cases = {
      {"ascending", s.orderBy("score").limit(3), s.orderBy("score"), 3, false},
      {"descending", s.orderBy("score", true).limit(3), s.orderBy("score", true), 3, false},
      {"limit to last", s.orderBy("city").limitToLast(2), s.orderBy("city"), 2, true},
      {"descending, limit to last", s.orderBy("city", true).limitToLast(2), s.orderBy("city", true), 2, true},
      {"with a filter", s.where("grade", WhereOp::equal, "p4").orderBy("score", true).limit(2),
       s.where("grade", WhereOp::equal, "p4").orderBy("score", true), 2, false},
      {"range on the order field", s.where("age", WhereOp::greaterThan, 9).limit(2),
       s.where("age", WhereOp::greaterThan, 9), 2, false},
      {"after a cursor", s.orderBy("score").startAfter({60}).limit(2), s.orderBy("score").startAfter({60}), 2, false},
  };
  const auto check = [&](const char *when) {
    for (const Case &c : cases) {
      QStringList expected = ids(c.whole);
      expected = c.fromEnd ? expected.mid(std::max<qsizetype>(0, expected.size() - c.limit)) : expected.mid(0, c.limit);
      EXPECT_EQ(ids(c.limited), expected) << c.name << ", " << when;
    }
  };
  check("before writes");
  await(db().doc("students/c").update({{"score", 95}, {"city", "Zagazig"}, {"age", 20}}));
  await(db().doc("students/a").remove());
  await(db().doc("students/f").set({{"grade", "p4"}, {"score", 10}, {"city", "Aswan"}, {"age", 9.5}}));
  await(db().doc("students/b").update({{"score", FieldValue::deleteField()}, {"city", 7}}));
  await(db().doc("students/g").set({{"grade", "p4"}, {"score", 90}, {"city", "Cairo"}}));
  check("after writes");
}
