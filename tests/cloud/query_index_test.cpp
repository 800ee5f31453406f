// Which queries need a composite index online, which declared indexes serve them, and the index
// file they are written to.
#include <gtest/gtest.h>

#include "platform/cloud/query_index.h"

namespace {
using F = QueryIndexField;

QueryDefinition listOf(std::vector<WhereFilter> filters, std::vector<OrderBy> order = {}) {
  QueryDefinition query;
  query.collectionPath = query.collectionId = QStringLiteral("posts");
  query.filters = std::move(filters);
  query.orderBy = std::move(order);
  return query;
}

QString neededText(const QueryDefinition &query) {
  const std::optional<QueryIndex> index = query_index::needed(query);
  return index ? query_index::describe(*index) : QStringLiteral("none");
}
}  // namespace

TEST(QueryIndex, AQueryNeedsOneWhenItOrdersOnAFieldBesidesItsEqualities) {
  QueryDefinition newestLast = listOf({{"author", WhereOp::equal, "a"}}, {{"at", false}});
  newestLast.limit = 5;
  newestLast.limitToLast = true;
  const std::vector<std::pair<QueryDefinition, QString>> cases = {
      {listOf({{"author", WhereOp::equal, "a"}, {"grade", WhereOp::in, Json{"p4", "p5"}}}), "none"},
      {listOf({{"at", WhereOp::greaterThan, 3}}, {{"at", true}}), "none"},
      {listOf({}, {{"at", true}}), "none"},
      {listOf({{"author", WhereOp::equal, "a"}}, {{"author", true}}), "none"},
      {listOf({{"author", WhereOp::equal, "a"}}, {{"at", true}}), "posts (author ASCENDING, at DESCENDING)"},
      {listOf({{"tags", WhereOp::arrayContains, "x"}, {"at", WhereOp::lessThan, 9}}),
       "posts (tags CONTAINS, at ASCENDING)"},
      {listOf({{"keys", WhereOp::arrayContainsAny, Json{"k"}}}, {{"at", true}}),
       "posts (keys CONTAINS, at DESCENDING)"},
      {listOf({}, {{"grade", false}, {"at", true}}), "posts (grade ASCENDING, at DESCENDING)"},
      {listOf({{"score", WhereOp::notEqual, 0}}, {{"at", true}}), "posts (at DESCENDING, score ASCENDING)"},
      // Limit-to-last goes out as the first ones of the reversed order.
      {newestLast, "posts (author ASCENDING, at DESCENDING)"},
  };
  for (const auto &[query, expected] : cases) EXPECT_EQ(neededText(query), expected);
}

TEST(QueryIndex, DeclaredIndexesServeTheirQueriesAndMergeOverEqualities) {
  const QueryDefinition byAuthor = listOf({{"author", WhereOp::equal, "a"}}, {{"at", true}});
  const QueryDefinition byAuthorAndGrade =
      listOf({{"author", WhereOp::equal, "a"}, {"grade", WhereOp::equal, "p4"}}, {{"at", true}});
  const QueryIndex authorAt{"posts", false, {F::ascending("author"), F::descending("at")}};
  const QueryIndex gradeAt{"posts", false, {F::descending("grade"), F::descending("at")}};
  struct Case {
    const char *name;
    QueryDefinition query;
    std::vector<QueryIndex> declared;
    bool served;
  };
  const std::vector<Case> cases = {
      {"nothing declared", byAuthor, {}, false},
      {"its index", byAuthor, {authorAt}, true},
      {"the order the other way", byAuthor, {{"posts", false, {F::ascending("author"), F::ascending("at")}}}, false},
      {"another collection's", byAuthor, {{"notes", false, authorAt.fields}}, false},
      {"every collection's, for one collection", byAuthor, {{"posts", true, authorAt.fields}}, false},
      {"an array index for an equality",
       byAuthor,
       {{"posts", false, {F::contains("author"), F::descending("at")}}},
       false},
      {"one equality of two", byAuthorAndGrade, {authorAt}, false},
      {"two merged over the equalities", byAuthorAndGrade, {authorAt, gradeAt}, true},
      {"one holding both",
       byAuthorAndGrade,
       {{"posts", false, {F::ascending("grade"), F::ascending("author"), F::descending("at")}}},
       true},
      {"a query the service's own indexes serve", listOf({}, {{"at", true}}), {}, true},
  };
  for (const Case &c : cases) EXPECT_EQ(query_index::served(c.query, c.declared), c.served) << c.name;
}

TEST(QueryIndex, TheFileNamesEachIndexInTheServiceForm) {
  const QueryIndex inbox{"notices", false, {F::contains("recipientKeys"), F::descending("createdAt")}};
  EXPECT_EQ(Json::parse(query_index::fileText({inbox}).toStdString()), Json::parse(R"({
    "indexes": [{"collectionGroup": "notices", "queryScope": "COLLECTION",
                 "fields": [{"fieldPath": "recipientKeys", "arrayConfig": "CONTAINS"},
                            {"fieldPath": "createdAt", "order": "DESCENDING"}]}],
    "fieldOverrides": []})"));
}
