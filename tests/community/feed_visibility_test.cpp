// Which posts the feed lists: audience, sign-in, blocks both ways and the tag chips.
#include "community/feed_visibility.h"
#include "community_fixture.h"

namespace {

CommunityPost post(const char *id, Json fields) {
  if (!fields.contains("teacherName")) fields["teacherName"] = "Karim";
  return CommunityPost::fromJson(fields, QString::fromLatin1(id));
}

TEST_F(CommunityTest, TheFeedKeepsWhatTheViewerMaySee) {
  BlockedUserEntry mine;
  mine.blockedKey = QStringLiteral("uid_blockedAuthor");
  mine.blockedUid = QStringLiteral("blockedAuthor");
  TeacherModerationService::applyMyBlocks({mine});
  TeacherModerationService::blockedByTeacherUidsNotifier().set({QStringLiteral("blocksMe")});
  const QList<CommunityPost> entries{
      post("public", Json::object()),
      post("teachers", Json{{"targetAudience", "teachers_only"}}),
      post("link", Json{{"targetAudience", "link_only"}}),
      post("followers", Json{{"targetAudience", "followers"}}),
      post("iBlocked", Json{{"authorUid", "blockedAuthor"}}),
      post("blocksMe", Json{{"authorUid", "blocksMe"}}),
      post("deleted", Json::object()),
      post("", Json::object()),
  };
  auto ids = [&](const FeedViewer &viewer) {
    QStringList out;
    for (const CommunityPost &e : feed_visibility::filter(entries, viewer, {QStringLiteral("deleted")}, FeedTag{}))
      out << e.id;
    return out;
  };
  EXPECT_EQ(ids(FeedViewer{false, false, {}}), (QStringList{"public", "followers"}));
  EXPECT_EQ(ids(FeedViewer{true, true, {}}), (QStringList{"public", "teachers", "followers"}));
}

TEST_F(CommunityTest, TagChipsMatchTheirPosts) {
  const FeedViewer student{false, false, QStringLiteral(u"الصف الأول الثانوي")};
  const FeedViewer teacher{true, true, QStringLiteral(u"الصف الأول الثانوي")};
  using K = FeedTag::Kind;
  const FeedTag note{K::postTag, QStringLiteral(u"مذكرة جديدة")}, myGrade{K::myGrade, {}};
  const struct {
    Json post;
    FeedTag tag;
    FeedViewer viewer;
    bool shown;
  } cases[] = {
      {Json{{"tag", "✨ مذكرة جديدة 📘"}}, note, student, true},
      {Json{{"tag", "تنبيه هام"}}, note, student, false},
      {Json{{"onlineExamId", "e1"}}, {K::onlineExams, {}}, student, true},
      {Json{{"targetAudience", "teachers_only"}}, {K::teachersOnly, {}}, student, true},
      {Json{{"targetAudience", "followers"}}, {K::followersOnly, {}}, student, true},
      {Json{{"targetGrade", "الصف الأول الثانوي"}}, myGrade, student, true},
      {Json{{"targetGrade", "الصف الثالث الثانوي"}}, myGrade, student, false},
      {Json{{"targetGrade", nullptr}, {"attachedPdfGrade", "الصف الأول الثانوي - ترم أول"}}, myGrade, student, true},
      {Json{{"text", "hello"}}, myGrade, student, true},  // neither grade field stored
      {Json{{"targetGrade", nullptr}, {"text", "hello"}}, myGrade, student, false},
      {Json{{"targetGrade", "الصف الثالث الثانوي"}}, myGrade, teacher, true},  // teachers see all
      // A post whose own tag reads like a section's caption is still only a tag.
      {Json{{"tag", "اختبارات إلكترونية"}}, {K::onlineExams, {}}, student, false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(feed_visibility::matchesTag(CommunityPost::fromJson(c.post, QStringLiteral("p")), c.tag, c.viewer),
              c.shown)
        << c.post.dump();
}

}  // namespace
