// Damaged copies of a catalogue file, as a cache, a server or a disk may hand them over: each
// reads as some of its files or none, never as a crash, and no field of a file but its id (which
// takes any value by its text) ever holds raw JSON. The fast reader of catalogue text gives the very records the
// general JSON reader gives.
#include <gtest/gtest.h>

#include <QTimeZone>

#include "library/catalogue_parsing.h"
#include "library/library_hosts.h"
#include "platform/core/json.h"
#include "support/json_mutations.h"
#include "support/test_root.h"

namespace {

Json catalogueFile(const char *id, const char *title) {
  return Json{{"id", id},
              {"title", title},
              {"gradeId", "p4"},
              {"labels", {"مذكرات", "p4"}},
              {"published", "2026-01-02T10:00:00.000"},
              {"pageCount", "12"}};
}

class CatalogueDamageTest : public PlatformTest {};

// Every field of a record, its time's zone included.
Json recordOf(const Post &post) {
  Json record = post.toJson();
  record["zone"] = post.published ? json::toStd(post.published->timeZone().id()) + "/" +
                                        std::to_string(static_cast<int>(post.published->timeSpec()))
                                  : "";
  return record;
}

// What the catalogue text gives through a JSON document of it.
Json throughDocument(const QByteArray &bytes) {
  Json records = Json::array();
  const std::optional<Json> parsed = json::parse(bytes);
  if (!parsed) return records;
  for (const Post &post : postsOfCatalogue(*parsed, LibraryHosts::driveFileHost())) records.push_back(recordOf(post));
  return records;
}

Json read(const QByteArray &bytes) {
  Json records = Json::array();
  for (const Post &post : parsePostsList(bytes)) records.push_back(recordOf(post));
  return records;
}

TEST_F(CatalogueDamageTest, DamagedCataloguesGiveSomeOfTheirFilesOrNone) {
  const Json files = {catalogueFile("a", "First"), catalogueFile("b", "Second"), catalogueFile("c", "Third")};
  const QByteArray catalogue = json::dump(files);
  ASSERT_EQ(parsePostsList(catalogue).size(), 3);
  // A catalogue is a list: the same files inside an object are none.
  EXPECT_TRUE(parsePostsList(json::dump(Json{{"posts", files}})).isEmpty());
  for (const QByteArray &bytes : json_mutations::of(catalogue, 4242, 1500)) {
    ASSERT_EQ(read(bytes), throughDocument(bytes)) << bytes.left(400).toStdString();
    const PostList posts = parseAndSortPosts(bytes);
    for (const Post &p : posts)
      for (const QString &field : QStringList{p.title, p.summary, p.author, p.pageCount} + p.labels)
        ASSERT_FALSE(json_mutations::looksLikeRawJson(field))
            << field.toStdString() << " from " << bytes.left(400).toStdString();
  }
}

TEST_F(CatalogueDamageTest, TheFastReaderGivesTheRecordsOfTheJsonDocument) {
  // Texts the fast reader takes and texts it leaves to the general reader alike.
  const char *catalogues[] = {
      R"([{"id":"a","title":"t","title":"Unit 2 revision prep 1","labels":["x"],"labels":["مذكرات","p4"]}])",
      R"({"posts":[{"id":"a"}],"other":{"deep":[[1]]},"posts":[{"id":"b","title":"Second"}]})",
      R"({"posts":{"id":"a"}})",
      R"("just text")",
      R"([{"id":42},{"id":-7},{"id":1.5},{"id":1e2},{"id":-0},{"id":18446744073709551615},{"id":true},{"id":null}])",
      R"([{"id":99999999999999999999999},{"id":"after a number past every range"}])",
      R"([{"id":"n","title":null,"labels":null,"author":null,"published":null,"date":"2026-02-03T04:05:06"}])",
      R"([{"labels":["a",null]},{"labels":"a"},{"fileUrl":5},{"fileUrl":"f","downloadUrl":5},{"downloadUrl":5},{"id":[1]}])",
      R"([{"kind":"Custom","category":7},{"category":7},{"kind":null,"category":"شرح"}])",
      R"([{"published":{"at":"2026-01-01T10:00:00"},"date":"2026-01-01"},{"published":20260101},{"pubDate":"2026-05-01T10:00:00+03:00"}])",
      R"([{"published":"  2026-07-01T10:00:00.250Z "},{"publishedDate":"2026-07-01"},{"date":"not a date"}])",
      "\xEF\xBB\xBF[{\"id\":\"after a byte-order mark\"}]",
      R"([{"id":"a\u0000b","title":"\u0645\u0630\u0643\u0631\u0629 \ud83d\ude00"},{"id":"\ud800"}])",
      R"([{"id":"a"}] [])",
      R"([1,"two",null,[{"id":"in a list"}],{"id":"kept"}])",
      R"([{"id":{"b":[1,2.5,"ب",null],"a":{}}},{"id":[],"title":"an empty list"}])",
  };
  for (const char *text : catalogues) {
    const QByteArray bytes(text);
    EXPECT_EQ(read(bytes), throughDocument(bytes)) << text;
  }
  // Nesting at the general reader's limit and past it.
  for (const int depth : {json::kMaxDepth - 1, json::kMaxDepth, json::kMaxDepth + 1}) {
    const QByteArray nested =
        "[{\"id\":\"x\",\"summary\":" + QByteArray(depth - 2, '[') + QByteArray(depth - 2, ']') + "}]";
    EXPECT_EQ(read(nested), throughDocument(nested)) << depth;
  }
}

}  // namespace
