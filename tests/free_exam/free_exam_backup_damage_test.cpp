// Damaged copies of a free exam backup, as a teacher may pick a half-copied or foreign file:
// each is read as a project or refused with a reason, never a crash, and no text of the project
// ever holds raw JSON.
#include <gtest/gtest.h>

#include <functional>

#include "free_exam/free_exam_backup.h"
#include "support/test_pictures.h"
#include "support/json_mutations.h"
#include "support/test_root.h"

namespace {

class FreeExamBackupDamageTest : public PlatformTest {};

TEST_F(FreeExamBackupDamageTest, DamagedBackupsAreReadOrRefusedWithAReason) {
  FreeExamProject project = FreeExamProject::starter();
  project.blocks.clear();
  for (FreeQuestionType type : FreeQuestionTypeX::all()) project.blocks.append(FreeExamBlock::createDefault(type));
  const QByteArray backup = free_exam_backup::fileBytes(project);
  ASSERT_EQ(free_exam_backup::read(backup).project.blocks.size(), project.blocks.size());

  for (const QByteArray &bytes : json_mutations::of(backup, 2727, 1200)) {
    try {
      const FreeExamProject read = free_exam_backup::read(bytes).project;
      QStringList texts = {read.projectName, read.examTitle, read.teacherName, read.gradeTitle, read.unitTitle};
      for (const FreeExamBlock &block : read.blocks) texts << block.title << block.bodyText << block.wordBank;
      for (const QString &text : texts)
        ASSERT_FALSE(json_mutations::looksLikeRawJson(text)) << bytes.left(200).toStdString();
    } catch (const FreeExamFormatError &refused) {
      ASSERT_FALSE(QString::fromStdString(refused.what()).trimmed().isEmpty()) << bytes.left(200).toStdString();
    }
  }
}

QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

// What an import may hold is bounded, so that no backup can freeze the builder; each bound is
// met at its limit and refused just past it, with the reason naming what is too large.
TEST_F(FreeExamBackupDamageTest, ImportsPastTheBoundsAreRefusedWithTheReason) {
  using Change = std::function<void(FreeExamProject &)>;
  const auto blocks = [](int count) {
    return [count](FreeExamProject &p) {
      p.blocks.clear();
      for (int i = 0; i < count; ++i) p.blocks.append(FreeExamBlock::createDefault(FreeQuestionType::mcq));
    };
  };
  const QString line(free_exam_backup::maxLineLength, QLatin1Char('n'));
  const QString text(free_exam_backup::maxTextLength, QLatin1Char('t'));
  const int side = free_exam_backup::maxPictureSide;
  const struct {
    const char *name;
    Change change;
    const char16_t *refusal;  // nullptr: accepted
  } cases[] = {
      {"a name at the limit", [&](FreeExamProject &p) { p.projectName = line; }, nullptr},
      {"a 10 MB name", [](FreeExamProject &p) { p.projectName = QString(10'000'000, QLatin1Char('n')); },
       u"اسم المشروع"},
      {"a header text past the limit", [&](FreeExamProject &p) { p.examTitle = line + QLatin1Char('x'); },
       u"نصوص الترويسة"},
      {"the most blocks", blocks(free_exam_backup::maxBlocks), nullptr},
      {"one block too many", blocks(free_exam_backup::maxBlocks + 1), u"عدد البلوكات"},
      {"3000 blocks", blocks(3000), u"عدد البلوكات"},
      {"a block title past the limit", [&](FreeExamProject &p) { p.blocks[1].title = line + QLatin1Char('x'); },
       u"عنوان البلوك 2"},
      {"a passage at the limit", [&](FreeExamProject &p) { p.blocks[0].bodyText = text; }, nullptr},
      {"a passage past the limit", [&](FreeExamProject &p) { p.blocks[0].bodyText = text + QLatin1Char('x'); },
       u"نص في البلوك 1"},
      {"an option past the limit", [&](FreeExamProject &p) { p.blocks[0].items[0].options << text + QLatin1Char('x'); },
       u"نص في البلوك 1"},
      {"too many items",
       [](FreeExamProject &p) { p.blocks[0].items = QList<FreeExamSubItem>(free_exam_backup::maxItemsPerBlock + 1); },
       u"عدد فقرات البلوك 1"},
      {"a picture at the largest side",
       [&](FreeExamProject &p) { p.blocks[0].imageBase64 = base64(pngBytes(QSize(side, 8))); }, nullptr},
      {"a picture too wide",
       [&](FreeExamProject &p) { p.blocks[0].imageBase64 = base64(pngBytes(QSize(side + 1, 8))); }, u"صورة البلوك 1"},
      {"a logo too tall", [&](FreeExamProject &p) { p.logoBase64 = base64(pngBytes(QSize(8, side * 3))); }, u"الشعار"},
      {"a picture of too many bytes",
       [](FreeExamProject &p) {
         p.blocks[2].imageBase64 = base64(QByteArray(free_exam_backup::maxPictureBytes + 1024, 'p'));
       },
       u"صورة البلوك 3"},
  };
  for (const auto &c : cases) {
    FreeExamProject project = FreeExamProject::starter();
    c.change(project);
    const QByteArray bytes = free_exam_backup::fileBytes(project);
    if (!c.refusal) {
      EXPECT_EQ(free_exam_backup::read(bytes).project.blocks.size(), project.blocks.size()) << c.name;
      continue;
    }
    try {
      free_exam_backup::read(bytes);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const FreeExamFormatError &refused) {
      EXPECT_TRUE(refused.message().contains(QString::fromUtf16(c.refusal)))
          << c.name << ": " << refused.message().toStdString();
      EXPECT_LT(refused.message().size(), 200) << c.name;
    }
  }
}

// A picture within the bounds that cannot be opened is imported as it is, and named, so its
// block is not left bare without a word.
TEST_F(FreeExamBackupDamageTest, PicturesThatCannotBeOpenedAreNamed) {
  FreeExamProject project = FreeExamProject::starter();
  project.logoBase64 = QStringLiteral("not base64 at all!");
  project.blocks[0].imageBase64 = base64(pngBytes(QSize(40, 30)));
  project.blocks[1].imageBase64 = base64(QByteArray("hello, no picture"));
  project.blocks[2].imageBase64 = base64(pngBytes(QSize(40, 30)).left(30));
  const FreeExamProject read = free_exam_backup::read(free_exam_backup::fileBytes(project)).project;
  EXPECT_EQ(read.blocks[1].imageBase64, project.blocks[1].imageBase64) << "kept as it was";
  EXPECT_EQ(
      free_exam_backup::picturesThatCannotBeShown(read),
      (QStringList{QStringLiteral(u"الشعار"), QStringLiteral(u"صورة البلوك 2"), QStringLiteral(u"صورة البلوك 3")}));
}

}  // namespace
