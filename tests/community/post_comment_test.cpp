// Reading a stored comment once into its value: who wrote it (by role, then by a parent's
// grade), what the row shows beside the name (the tick only beside a claimed name), and the
// writer a block is judged by.
#include "community/post_comment.h"
#include "community_fixture.h"

namespace {

TEST(PostCommentValue, TheWriterGoesByRoleThenByAParentsGrade) {
  using Writer = CommunityRole;
  const struct {
    Json doc;
    Writer writer;
    QString name;
    QString badge;
  } cases[] = {
      {Json::object(), Writer::student, QStringLiteral(u"طالب مجتهد"), QStringLiteral(u"طالب")},
      {Json{{"authorName", "  Omar  "}, {"grade", "Prep 2"}}, Writer::student, QStringLiteral("Omar"),
       QStringLiteral("Prep 2")},
      {Json{{"grade", "ولي أمر طالب"}}, Writer::parent, QStringLiteral(u"طالب مجتهد"), QStringLiteral(u"ولي أمر")},
      {Json{{"role", "parent"}}, Writer::parent, QStringLiteral(u"طالب مجتهد"), QStringLiteral(u"ولي أمر")},
      // The tick only beside a name the store marked as the writer's verified claimed one.
      {Json{{"role", "teacher"}, {"authorName", "Mona"}, {"grade", "ولي أمر طالب"}, {"authorNameClaimed", true}},
       Writer::teacher, QStringLiteral("Mona"), QStringLiteral(u"✔ معلم")},
      {Json{{"role", "teacher"}, {"authorName", "Mona"}}, Writer::teacher, QStringLiteral("Mona"),
       QStringLiteral(u"معلم")},
  };
  for (const auto &c : cases) {
    const PostComment comment = PostComment::fromDocument(QStringLiteral("c1"), c.doc);
    EXPECT_EQ(comment.id, "c1");
    EXPECT_EQ(comment.writer, c.writer) << c.doc.dump();
    EXPECT_EQ(comment.name, c.name) << c.doc.dump();
    EXPECT_EQ(comment.badge(), c.badge) << c.doc.dump();
  }
}

TEST(PostCommentValue, BlocksAreJudgedByTheStoredWriterAndRecordTheShownOne) {
  const PostComment comment = PostComment::fromDocument(
      QStringLiteral("c1"),
      Json{{"grade", "ولي أمر طالب"}, {"authorUid", "u1"}, {"authorActorKey", "uid_u1"}, {"text", "Thanks"}});
  EXPECT_TRUE(comment.storedAuthor().name.isEmpty());
  EXPECT_EQ(comment.storedAuthor().role, "student");
  EXPECT_EQ(comment.shownAuthor().name, QStringLiteral(u"طالب مجتهد"));
  EXPECT_EQ(comment.shownAuthor().role, "parent");
  EXPECT_EQ(comment.shownAuthor().actorKey, "uid_u1");
  EXPECT_EQ(comment.text, "Thanks");
}

}  // namespace
