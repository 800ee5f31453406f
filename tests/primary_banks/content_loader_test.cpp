#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/core/log.h"
#include "primary_banks/primary_content_loader.h"

namespace {

QString writeFile(const QTemporaryDir &dir, const QByteArray &content) {
  QString path = dir.filePath(QStringLiteral("grade.json"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
  return path;
}

}  // namespace

TEST(PrimaryContentLoader, SharesGradeFieldsNumbersUnitsAndExpandsBlanksInOrder) {
  QTemporaryDir dir;
  const QString path = writeFile(dir, R"({"grade": {"gradeId": "p9", "curriculumTitle": "T"},
    "units": [{"mcqs": [{"q": "A ___ b ___.", "options": ["x", "y"], "correct": 0}]}, {"unitTitleEn": "Two"}]})");
  const UnitList units = primary_content::loadGrade(path);
  ASSERT_EQ(units.size(), 2);
  EXPECT_EQ(units[0]->gradeId, "p9");
  EXPECT_EQ(units[1]->curriculumTitle, "T");
  EXPECT_EQ(units[0]->unitNumber, 1);
  EXPECT_EQ(units[1]->unitNumber, 2);
  const std::string blank(24, '.');
  const Json &mcq = units[0]->mcqs.at(0);
  EXPECT_EQ(mcq["q"], "A " + blank + " b " + blank + ".");
  EXPECT_EQ(mcq.begin().key(), "q");  // key order survives the expansion
  EXPECT_EQ(mcq["correct"], 0);
}

TEST(PrimaryContentLoader, UnreadableFilesGiveNoUnitsAndOneErrorLine) {
  QTemporaryDir dir;
  const QList<QPair<const char *, QString>> cases = {
      {"missing", dir.filePath(QStringLiteral("none.json"))},
      {"not JSON", writeFile(dir, "{")},
      {"no units", writeFile(dir, R"({"grade": {}})")},
  };
  for (const auto &[what, path] : cases) {
    QStringList lines;
    logging::setSinkForTesting([&](const QString &line) { lines << line; });
    EXPECT_TRUE(primary_content::loadGrade(path).isEmpty()) << what;
    logging::setSinkForTesting(nullptr);
    ASSERT_EQ(lines.size(), 1) << what;
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PrimaryBanks.loadGrade error: "))) << what;
  }
}
