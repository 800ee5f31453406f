// A post's comments as a teacher's page opens them: the page's wording and badges, each
// comment's age, no reports, a reply target that can be cleared; the feed's sheet keeps its own.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "community/community_fixture.h"
#include "community_screens/post_comments_sheet.h"
#include "support/cloud_seed.h"
#include "support/waits.h"

namespace {

class CommentsSheetTest : public CommunityTest {
 protected:
  static QStringList labelsOf(QWidget *root) {
    QStringList texts;
    for (QLabel *label : root->findChildren<QLabel *>()) texts << label->text();
    for (QPushButton *button : root->findChildren<QPushButton *>()) texts << button->text();
    return texts;
  }
};

TEST_F(CommentsSheetTest, ATeachersPageShowsItsOwnWordingAgesAndNoReports) {
  seedDocument(QStringLiteral("teachers_posts/p1"),
               Json{{"text", "x"}, {"teacherName", "Mona"}, {"authorUid", "mona-uid"}, {"commentsCount", 1}});
  seedDocument(QStringLiteral("teachers_posts/p1/comments/c1"),
               Json{{"text", "Thank you"}, {"role", "student"}, {"createdAt", "2026-12-15T10:00:00"}});
  const CommunityPost post =
      CommunityPost::fromJson(Json{{"teacherName", "Mona"}, {"authorUid", "mona-uid"}}, QStringLiteral("p1"));
  for (const bool page : {true, false}) {
    QWidget window;
    window.resize(900, 800);
    window.show();
    CommentsPlace place;
    if (page) place = {true, QStringLiteral("Mona"), QStringLiteral("mona"), QStringLiteral("mona-uid")};
    QCoro::Task<> sheet = PostCommentsSheet::open(&window, post, place);
    ASSERT_TRUE(eventually([&] { return window.findChild<QWidget *>(QStringLiteral("commentRow")) != nullptr; }));
    const QStringList texts = labelsOf(&window);
    const QString all = texts.join(QLatin1Char('\n'));
    auto *field = window.findChild<QLineEdit *>(QStringLiteral("commentField"));
    if (page) {
      EXPECT_TRUE(all.contains(QStringLiteral(u"طالب  •  طالب بالمكتبة"))) << all.toStdString();
      EXPECT_NE(window.findChild<QLabel *>(QStringLiteral("commentAge")), nullptr);
      EXPECT_EQ(window.findChild<QPushButton *>(QStringLiteral("reportComment")), nullptr);
      EXPECT_EQ(field->placeholderText(), QStringLiteral(u"اكتب تعليقك أو استفسارك هنا..."));
      // No name is typed: a viewer without a student profile of its own comments under the app's.
      EXPECT_TRUE(eventually(
          [&] { return window.findChild<QLabel *>(QStringLiteral("commenterName"))->text().endsWith(u"طالب متفوق"); }));
      EXPECT_EQ(window.findChild<QLineEdit *>(QStringLiteral("commenterName")), nullptr);
    } else {
      EXPECT_TRUE(all.contains(QStringLiteral(u"طالب مجتهد  •  طالب"))) << all.toStdString();
      EXPECT_EQ(window.findChild<QLabel *>(QStringLiteral("commentAge")), nullptr);
      EXPECT_NE(window.findChild<QPushButton *>(QStringLiteral("reportComment")), nullptr);
      EXPECT_EQ(field->placeholderText(), QStringLiteral(u"اكتب سؤالك أو تعليقك على المنشور..."));
    }
    // A reply target shows in its bar and is cleared by its close button.
    QPushButton *reply = nullptr;
    for (QPushButton *b : window.findChildren<QPushButton *>())
      if (b->text() == QStringLiteral(u"رد")) reply = b;
    ASSERT_NE(reply, nullptr);
    reply->click();
    auto *bar = window.findChild<QWidget *>(QStringLiteral("replyBar"));
    EXPECT_TRUE(bar->isVisibleTo(&window));
    EXPECT_TRUE(field->placeholderText().startsWith(QStringLiteral(u"اكتب ردك على ")));
    window.findChild<QPushButton *>(QStringLiteral("clearReply"))->click();
    EXPECT_FALSE(bar->isVisibleTo(&window));
    EXPECT_FALSE(field->placeholderText().startsWith(QStringLiteral(u"اكتب ردك على ")));
  }
}

}  // namespace
