// The saved posts' page: a saved post's note names its grade and reads at a tap.
#include <QLabel>
#include <QPushButton>

#include "community/community_fixture.h"
#include "community/feed_local_state.h"
#include "community_screens/saved_posts_page.h"
#include "support/waits.h"

namespace {
class SavedPostsPageTest : public CommunityTest {
 protected:
  void TearDown() override {
    SavedPostsService::resetForTesting();
    CommunityTest::TearDown();
  }
};

TEST_F(SavedPostsPageTest, ASavedPostShowsItsNoteWithItsGrade) {
  signIn(QStringLiteral("sara@school.eg"), QStringLiteral("Sara"));
  const Json post{{"teacherName", "Mona"},
                  {"text", "Notes"},
                  {"attachedPdfTitle", "Unit 3 review"},
                  {"attachedPdfGrade", "الصف الأول الثانوي"},
                  {"attachedPdfUrl", "https://files.example/u3.pdf"},
                  {"docId", "p1"}};
  runTask(SavedPostsService::toggleSave(QStringLiteral("p1"), post));
  SavedPostsPage page({}, {});
  page.resize(900, 800);
  page.show();
  ASSERT_TRUE(eventually([&] { return page.findChild<QWidget *>(QStringLiteral("savedPostNote")) != nullptr; }));
  QStringList texts;
  for (QLabel *label : page.findChild<QWidget *>(QStringLiteral("savedPostNote"))->findChildren<QLabel *>())
    texts << label->text();
  const QString all = texts.join(QLatin1Char('\n'));
  EXPECT_TRUE(all.contains(QStringLiteral("Unit 3 review")));
  EXPECT_TRUE(all.contains(QStringLiteral(u"الصف الأول الثانوي")));
  EXPECT_NE(page.findChild<QPushButton *>(QStringLiteral("readSavedNote")), nullptr);
}
}  // namespace
