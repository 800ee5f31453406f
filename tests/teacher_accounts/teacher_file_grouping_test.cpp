// Library files grouped by teacher, over a small record of the library's shape.
#include <gtest/gtest.h>

#include "teacher_accounts/teacher_file_grouping.h"
#include "teacher_accounts/teachers_service.h"

namespace {

// Checks how library files are gathered under teacher names and how a teacher's rank and file
// count become labels. The grouping is a template over the file type, so this record carries just
// an id, a title and an author. One test follows six files through grouping, ordering and lookup
// by name; the other reads the labels from a table.
struct CatalogueFile {
  QString id;
  QString title;
  QString author;
};

using Grouping = TeacherFileGrouping<CatalogueFile>;

// The pointer leads into the groups passed in and lives only as long as they do; null means no
// group has exactly this name.
const QList<CatalogueFile> *groupOf(const Grouping::Groups &groups, const QString &name) {
  for (const auto &g : groups) {
    if (g.first == name) return &g.second;
  }
  return nullptr;
}

// The longer name in file 2 joins the group of file 1, but the shorter one in file 3 keeps its
// own. File 4 counts twice, for its author and for the teacher in its title.
TEST(TeacherFileGrouping, MergesByKeyPrefixListsTitleMatchesOnceAndRanks) {
  const QList<CatalogueFile> files = {
      {QStringLiteral("1"), QStringLiteral("Unit 1"), QStringLiteral(u"مستر سامي وليد")},
      {QStringLiteral("2"), QStringLiteral("Unit 2"), QStringLiteral(u"مستر سامي وليد كريم")},
      {QStringLiteral("3"), QStringLiteral("Unit 3"), QStringLiteral(u"مستر سامي")},
      {QStringLiteral("4"), QStringLiteral(u"مراجعة مستر تامر سليمان"), QStringLiteral(u"مستر سامي وليد")},
      {QStringLiteral("5"), QStringLiteral("Unit 5"), QStringLiteral(u"مستر سامي وليد و مستر كريم عادل")},
      {QStringLiteral("6"), QStringLiteral("Unit 6"), QStringLiteral(u"مستر عمرو حسن, مستر عمرو حسن")},
  };
  const Grouping::Groups &groups = Grouping::getGroupedTeachers(files);
  EXPECT_EQ(&Grouping::getGroupedTeachers(files), &groups);  // same size and first file: the memo

  const auto *sami = groupOf(groups, QStringLiteral(u"مستر سامي وليد"));
  ASSERT_TRUE(sami);
  ASSERT_EQ(sami->size(), 3);  // files 1, 2 and 4; file 5 names six words and joins nobody
  EXPECT_EQ(sami->at(1).id, QStringLiteral("2"));
  EXPECT_EQ(groupOf(groups, QStringLiteral(u"مستر سامي"))->size(), 1);
  EXPECT_EQ(groupOf(groups, QStringLiteral(u"مستر تامر سليمان"))->size(), 1);
  EXPECT_EQ(groups.first().first, QStringLiteral(u"مستر سامي وليد"));
  // Known teachers without files stay, with empty lists.
  EXPECT_TRUE(groupOf(groups, TeachersService::knownTeachers().first().name)->isEmpty());

  // The lookup ignores which title stands before the name, so another prefix finds the same three
  // files.
  EXPECT_EQ(Grouping::getPostsForTeacher(QStringLiteral(u"أ/ سامي وليد"), files).size(), 3);
  EXPECT_TRUE(Grouping::getPostsForTeacher(QString(), files).isEmpty());
}

// Rank and tier are independent: rank 1 with 0 files has the top title and the lowest tier. The
// counts 5, 25 and 50 reach bronze, gold and diamond.
TEST(TeacherRankInfo, TitlesAndTiersByRankAndCount) {
  const struct {
    int rank, files;
    QString title, tier;
    bool top;
  } cases[] = {
      {1, 0, QStringLiteral(u"المتصدر والأكثر نشراً #1"), QStringLiteral(u"معلم مساهم بالمكتبة (0 مذكرة)"), true},
      {4, 5, QStringLiteral(u"من كبار المساهمين #4"), QStringLiteral(u"ناشر برونزي معتمد (5 مذكرات)"), false},
      {11, 50, QStringLiteral(u"الترتيب #11 في الدليل"), QStringLiteral(u"ناشر ماسي (50 مذكرة)"), false},
      {999, 25, QStringLiteral(u"الترتيب #999 في الدليل"), QStringLiteral(u"ناشر ذهبي (25 مذكرة)"), false},
  };
  for (const auto &c : cases) {
    const TeacherRankInfo info = teacher_file_grouping::rankInfo(c.rank, c.files);
    EXPECT_EQ(info.title, c.title);
    EXPECT_EQ(info.tierText, c.tier);
    EXPECT_EQ(info.isTopThree, c.top);
  }
}

}  // namespace
