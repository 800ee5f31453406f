// Which posts the feed lists: audience, sign-in, blocks both ways and the tag chips.
#include "community/feed_visibility.h"
#include "community_fixture.h"

namespace {

FeedEntry post(const char *id, Json fields) {
  if (!fields.contains("teacherName")) fields["teacherName"] = "Karim";
  return FeedEntry{QString::fromLatin1(id), fields};
}

TEST_F(CommunityTest, TheFeedKeepsWhatTheViewerMaySee) {
  BlockedUserEntry mine;
  mine.blockedKey = QStringLiteral("uid_blockedAuthor");
  mine.blockedUid = QStringLiteral("blockedAuthor");
  TeacherModerationService::applyMyBlocks({mine});
  TeacherModerationService::blockedByTeacherUidsNotifier().set({QStringLiteral("blocksMe")});
  const QList<FeedEntry> entries{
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
    for (const FeedEntry &e : feed_visibility::filter(entries, viewer, {QStringLiteral("deleted")}, QStringLiteral(u"الكل"))) out << e.id;
    return out;
  };
  EXPECT_EQ(ids(FeedViewer{false, false, {}}), (QStringList{"public", "followers"}));
  EXPECT_EQ(ids(FeedViewer{true, true, {}}), (QStringList{"public", "teachers", "followers"}));
}

TEST_F(CommunityTest, TagChipsMatchTheirPosts) {
  const FeedViewer student{false, false, QStringLiteral(u"الصف الأول الثانوي")};
  const FeedViewer teacher{true, true, QStringLiteral(u"الصف الأول الثانوي")};
  const struct {
    Json post;
    const char16_t *tag;
    FeedViewer viewer;
    bool shown;
  } cases[] = {
      {Json{{"tag", "✨ مذكرة جديدة 📘"}}, u"مذكرة جديدة", student, true},
      {Json{{"tag", "تنبيه هام"}}, u"مذكرة جديدة", student, false},
      {Json{{"onlineExamId", "e1"}}, u"اختبارات إلكترونية", student, true},
      {Json{{"targetAudience", "teachers_only"}}, u"نقاشات المعلمين", student, true},
      {Json{{"targetAudience", "followers"}}, u"للمتابعين فقط", student, true},
      {Json{{"targetGrade", "الصف الأول الثانوي"}}, u"صفي الدراسي", student, true},
      {Json{{"targetGrade", "الصف الثالث الثانوي"}}, u"صفي الدراسي", student, false},
      {Json{{"targetGrade", nullptr}, {"attachedPdfGrade", "الصف الأول الثانوي - ترم أول"}}, u"صفي الدراسي", student, true},
      {Json{{"text", "hello"}}, u"صفي الدراسي", student, true},  // neither grade field stored
      {Json{{"targetGrade", nullptr}, {"text", "hello"}}, u"صفي الدراسي", student, false},
      {Json{{"targetGrade", "الصف الثالث الثانوي"}}, u"صفي الدراسي", teacher, true},  // teachers see all
  };
  for (const auto &c : cases)
    EXPECT_EQ(feed_visibility::matchesTag(c.post, QString::fromUtf16(c.tag), c.viewer), c.shown) << c.post.dump();
}

}  // namespace
