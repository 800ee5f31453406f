// Reading a stored post once into its value: odd documents read as empty fields, never as a
// crash or as another field's meaning.
#include "community/community_post.h"
#include "community_fixture.h"

namespace {

TEST(CommunityPostValue, OddStoredPostsReadAsEmptyFields) {
  const struct {
    const char *name;
    Json doc;
  } cases[] = {
      {"empty", Json::object()},
      {"not an object", Json::array({1, 2})},
      {"nulls", Json{{"text", nullptr}, {"likes", nullptr}, {"poll", nullptr}, {"onlineExamSummary", nullptr}}},
      {"wrong types", Json{{"likes", "12"},
                           {"commentsCount", true},
                           {"isPinned", "true"},
                           {"poll", "yes"},
                           {"onlineExamSummary", Json::array()},
                           {"imageUrls", "x"}}},
  };
  for (const auto &c : cases) {
    const CommunityPost p = CommunityPost::fromJson(c.doc, QStringLiteral("p1"));
    EXPECT_EQ(p.id, "p1") << c.name;
    EXPECT_TRUE(p.text.isEmpty()) << c.name;
    EXPECT_EQ(p.likes, 0) << c.name;
    EXPECT_EQ(p.commentsCount, 0) << c.name;
    EXPECT_FALSE(p.isPinned) << c.name;
    EXPECT_FALSE(p.poll) << c.name;
    EXPECT_FALSE(p.hasExam()) << c.name;
    EXPECT_FALSE(p.hasPasscode()) << c.name;
    EXPECT_TRUE(p.images.isEmpty()) << c.name;
    EXPECT_EQ(p.targetAudience, "public") << c.name;
    EXPECT_TRUE(p.attachedPdfTitle.isNull()) << c.name << ": no note";
  }
}

TEST(CommunityPostValue, AStoredPostReadsIntoItsFieldsAndWritesBackWhatChanged) {
  const Json doc{
      {"docId", "d7"},
      {"teacherName", "Mona Adel"},
      {"text", "Read unit 3"},
      {"targetAudience", "followers"},
      {"targetGrade", "الصف الأول الثانوي"},
      {"passcode", "pbkdf2$1$aa$bb"},
      {"likes", 4.0},
      {"commentsCount", "2"},
      {"attachedPdfTitle", ""},
      {"poll", {{"question", "Which?"}, {"totalVotes", 3}, {"options", {{{"text", "A"}, {"votes", 2}}, "broken"}}}},
      {"onlineExamId", 42}};
  CommunityPost p = CommunityPost::fromJson(doc);
  EXPECT_EQ(p.id, "d7");
  EXPECT_TRUE(p.isForFollowers());
  EXPECT_EQ(p.likes, 4);
  EXPECT_EQ(p.commentsCount, 0) << "a count stored as text is no count";
  EXPECT_TRUE(p.hasPasscode());
  EXPECT_FALSE(p.attachedPdfTitle.isNull()) << "an empty title is still a note's";
  EXPECT_EQ(p.onlineExamId, "42");
  EXPECT_TRUE(p.hasExam());
  EXPECT_FALSE(p.namesNoGrade);
  ASSERT_TRUE(p.poll);
  EXPECT_EQ(p.poll->question, "Which?");
  EXPECT_EQ(p.poll->totalVotes, 3);
  ASSERT_EQ(p.poll->options.size(), 2);
  EXPECT_EQ(p.poll->options[0].votes, 2);
  EXPECT_TRUE(p.poll->options[1].text.isEmpty());

  p.likes = 5;
  const Json back = p.toJson();
  EXPECT_EQ(back["likes"], 5);
  EXPECT_EQ(back["commentsCount"], "2") << "what the value did not change stays as stored";
  EXPECT_FALSE(back.contains("isPinned"));
}

TEST(CommunityPostValue, EveryGradeIsStoredAsNoGradeAndEditsStartFromThePost) {
  PostDraft draft;
  EXPECT_TRUE(community_post::newPostFields(draft, PostAuthor{})["targetGrade"].is_null());
  draft.targetGrade = QStringLiteral(u"الصف الأول الثانوي");
  EXPECT_EQ(community_post::newPostFields(draft, PostAuthor{})["targetGrade"], "الصف الأول الثانوي");

  const PostDraft edited = PostDraft::fromPost(CommunityPost::fromJson(Json{{"text", "x"}, {"targetGrade", nullptr}}));
  EXPECT_TRUE(edited.targetGrade.isEmpty());
  EXPECT_EQ(edited.targetAudience, "public");
  EXPECT_TRUE(edited.noteTitle.isNull());
  EXPECT_FALSE(edited.poll);
}

}  // namespace
