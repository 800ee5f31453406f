// Damaged copies of a catalogue file, as a cache, a server or a disk may hand them over: each
// reads as some of its files or none, never as a crash, and no field of a file ever holds raw
// JSON.
#include <gtest/gtest.h>

#include "library/catalogue_parsing.h"
#include "platform/core/json.h"
#include "support/json_mutations.h"
#include "support/test_root.h"

namespace {

Json catalogueFile(const char *id, const char *title) {
  return Json{{"id", id}, {"title", title}, {"gradeId", "p4"}, {"labels", {"مذكرات", "p4"}},
              {"published", "2026-01-02T10:00:00.000"}, {"pageCount", "12"}};
}

class CatalogueDamageTest : public PlatformTest {};

TEST_F(CatalogueDamageTest, DamagedCataloguesGiveSomeOfTheirFilesOrNone) {
  const Json files = {catalogueFile("a", "First"), catalogueFile("b", "Second"), catalogueFile("c", "Third")};
  for (const Json &shape : {Json{{"posts", files}}, files}) {
    const QByteArray catalogue = json::dump(shape);
    ASSERT_EQ(parsePostsList(catalogue).size(), 3);
    for (const QByteArray &bytes : json_mutations::of(catalogue, 4242, 1500)) {
      const PostList posts = parseAndSortPosts(bytes);
      for (const Post &p : posts)
        for (const QString &field : QStringList{p.id, p.title, p.summary, p.author, p.pageCount} + p.labels)
          ASSERT_FALSE(json_mutations::looksLikeRawJson(field)) << field.toStdString() << " from " << bytes.left(400).toStdString();
    }
  }
}

}  // namespace
