// Damaged copies of a free exam backup, as a teacher may pick a half-copied or foreign file:
// each is read as a project or refused with a reason, never a crash, and no text of the project
// ever holds raw JSON.
#include <gtest/gtest.h>

#include "free_exam/free_exam_backup.h"
#include "support/json_mutations.h"
#include "support/test_root.h"

namespace {

class FreeExamBackupDamageTest : public PlatformTest {};

TEST_F(FreeExamBackupDamageTest, DamagedBackupsAreReadOrRefusedWithAReason) {
  FreeExamProject project = FreeExamProject::starter();
  project.blocks.clear();
  for (FreeQuestionType type : FreeQuestionTypeX::all()) project.blocks.append(FreeExamBlock::createDefault(type));
  const QByteArray backup = free_exam_backup::fileBytes(project);
  ASSERT_EQ(free_exam_backup::read(backup).blocks.size(), project.blocks.size());

  for (const QByteArray &bytes : json_mutations::of(backup, 2727, 1200)) {
    try {
      const FreeExamProject read = free_exam_backup::read(bytes);
      QStringList texts = {read.projectName, read.examTitle, read.teacherName, read.gradeTitle, read.unitTitle};
      for (const FreeExamBlock &block : read.blocks) texts << block.title << block.bodyText << block.wordBank;
      for (const QString &text : texts) ASSERT_FALSE(json_mutations::looksLikeRawJson(text)) << bytes.left(200).toStdString();
    } catch (const FreeExamFormatError &refused) {
      ASSERT_FALSE(QString::fromStdString(refused.what()).trimmed().isEmpty()) << bytes.left(200).toStdString();
    }
  }
}

}  // namespace
