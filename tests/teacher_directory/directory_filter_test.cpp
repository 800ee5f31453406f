// The teachers directory's list: ranked by files, narrowed by name (plain or by teacher key)
// and grade, numbered by place in what is shown, without blocked teachers; and the page that
// shows it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "community/community_fixture.h"
#include "community_screens/community_widgets.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_file_grouping.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile/teacher_directory_filter.h"
#include "teacher_profile_screens/teacher_directory_page.h"

namespace {

const QString kKarim = QStringLiteral(u"مستر كريم فؤاد");
const QString kSami = QStringLiteral(u"مستر سامي عادل");

Post file(const QString &id, const QString &author, const QString &gradeId) {
  Post p;
  p.id = id;
  p.title = QStringLiteral(u"مذكرة ") + id;
  p.author = author;
  for (const GradeDef &g : libraryGrades())
    if (g.gradeId == gradeId) p.grade = g;
  return p;
}

// Karim has three files (sec 3 twice, prep 1), Sami one (sec 1).
PostList library() {
  return {
      file(QStringLiteral("a"), kKarim, QStringLiteral("s3")), file(QStringLiteral("b"), kSami, QStringLiteral("s1")),
      file(QStringLiteral("c"), kKarim, QStringLiteral("s3")), file(QStringLiteral("d"), kKarim, QStringLiteral("m1"))};
}

QStringList names(const QList<TeacherDirectoryEntry> &entries, int limit = 2) {
  QStringList out;
  for (const auto &e : entries.mid(0, limit)) out << e.name + QStringLiteral("#") + QString::number(e.rank);
  return out;
}

TEST(DirectoryFilter, RanksByFilesAndNumbersWhatTheFiltersLeave) {
  const PostList posts = library();
  const auto none = teacher_directory::HiddenTest();
  const QString karimRank1 = kKarim + QStringLiteral("#1"), samiRank2 = kSami + QStringLiteral("#2"),
                samiRank1 = kSami + QStringLiteral("#1");
  struct Case {
    QString query, grade;
    QStringList expected;
  };
  const QList<Case> cases{
      {QString(), QString(), {karimRank1, samiRank2}},
      {QStringLiteral("   "), QString(), {karimRank1, samiRank2}},  // spaces filter nothing
      {QStringLiteral(u"سامي"), QString(), {samiRank1}},            // the only match is first
      {QStringLiteral(u"أ/ سامي عادل"), QString(), {samiRank1}},    // matches by key only
      {QString(), QStringLiteral("s1"), {samiRank1}},
      {QString(), QStringLiteral("s3"), {karimRank1}},
      {QStringLiteral(u"سامي"), QStringLiteral("s3"), {}},
  };
  for (const Case &c : cases) {
    const auto shown = teacher_directory::entries(posts, c.query, c.grade, none);
    QStringList teachersWithFiles;
    for (const QString &n : names(shown, 10))
      if (n.startsWith(kKarim) || n.startsWith(kSami)) teachersWithFiles << n;
    EXPECT_EQ(teachersWithFiles, c.expected) << c.query.toStdString() << " / " << c.grade.toStdString();
  }
}

TEST(DirectoryFilter, KnownTeachersWithoutFilesStayLastAndBlockedTeachersLeaveTheRanks) {
  const PostList posts = library();
  const auto all = teacher_directory::entries(posts, QString(), QString(), {});
  ASSERT_GT(all.size(), 2);
  EXPECT_TRUE(all.last().files.isEmpty());
  EXPECT_EQ(all.last().rank, all.size());
  const auto withoutKarim =
      teacher_directory::entries(posts, QString(), QString(), [](const QString &n) { return n == kKarim; });
  EXPECT_EQ(names(withoutKarim, 1), QStringList{kSami + QStringLiteral("#1")});
  EXPECT_EQ(withoutKarim.size(), all.size() - 1);
}

TEST(DirectoryFilter, GradeLabelsAndGradeChoicesFollowTheFiles) {
  const PostList posts = library();
  const auto karim = teacher_directory::entries(posts, kKarim, QString(), {});
  ASSERT_FALSE(karim.isEmpty());
  EXPECT_EQ(teacher_directory::gradeLabels(karim.first().files),
            (QStringList{QStringLiteral(u"3 ثانوي"), QStringLiteral(u"1 إعدادي")}));
  QStringList ids;
  for (const GradeDef &g : teacher_directory::gradesOf(teacher_directory::entries(posts, QString(), QString(), {})))
    ids << g.gradeId;
  EXPECT_EQ(ids, (QStringList{QStringLiteral("m1"), QStringLiteral("s1"), QStringLiteral("s3")}));
}

class DirectoryPageTest : public CommunityTest {};

TEST_F(DirectoryPageTest, ABlockedTeacherLeavesTheListAndTheSearchNarrowsIt) {
  const QString viewer = signIn(QStringLiteral("huda@school.eg"), QStringLiteral("Huda"));
  QString opened;
  community_ui::teacherPageOpener() = [&](QWidget *, const QString &name) { opened = name; };
  TeachersDirectoryPage page(TeachersDirectoryInputs{library(), {}, {}, {}, {}});
  page.resize(900, 1200);
  page.show();
  ASSERT_GE(page.shownNames().size(), 2);
  EXPECT_EQ(page.shownNames().first(), kKarim);

  page.findChild<QLineEdit *>(QStringLiteral("directorySearch"))->setText(QStringLiteral(u"سامي"));
  runQueuedWork();  // the earlier tiles are gone
  ASSERT_EQ(page.shownNames(), QStringList{kSami});
  auto *rank = page.findChild<QLabel *>(QStringLiteral("directoryRank"));
  ASSERT_TRUE(rank);
  EXPECT_EQ(rank->text(), QStringLiteral("#1"));
  page.findChild<QPushButton *>(QStringLiteral("directoryTile"))->click();
  EXPECT_EQ(opened, kSami);

  page.setQuery(QString());
  BlockRequest request;
  request.target = CommunityUserRef{kKarim, QStringLiteral("teacher"), {}, {}, {}, TeachersService::teacherKey(kKarim)};
  runTask(TeacherModerationService::init());
  ASSERT_TRUE(runTask(TeacherModerationService::blockUser(request)));
  EXPECT_TRUE(eventually([&] { return !page.shownNames().contains(kKarim); }));
  EXPECT_EQ(page.shownNames().first(), kSami);
  (void)viewer;
  community_ui::teacherPageOpener() = {};
}

}  // namespace
