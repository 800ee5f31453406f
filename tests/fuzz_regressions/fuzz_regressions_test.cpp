// The inputs with which the fuzz targets (fuzz/, docs/fuzzing.md) found a fault, one folder per
// target: each goes through the reader it broke, which now gives a sensible result. Under the
// sanitized build these also show that the reader no longer touches memory it should not.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "library/catalogue_parsing.h"
#include "library/fast_catalogue_reader.h"
#include "platform/core/json.h"

namespace {

struct Input {
  QString name;
  QByteArray bytes;
};

// Every file of the target's folder; a folder that is gone fails, so no input is lost silently.
QList<Input> inputsOf(const QString &target) {
  const QDir folder(QStringLiteral(TARNAVELO_FUZZ_REGRESSIONS) + QLatin1Char('/') + target);
  QList<Input> inputs;
  for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    inputs.append({name, file.readAll()});
  }
  EXPECT_FALSE(inputs.isEmpty()) << "no inputs in " << folder.path().toStdString();
  return inputs;
}

TEST(FuzzRegressions, CataloguesReadTheSameByEitherReader) {
  const QString host = QStringLiteral("drive.example.org");
  for (const Input &input : inputsOf(QStringLiteral("catalogue_fast"))) {
    SCOPED_TRACE(input.name.toStdString());
    const std::optional<Json> document = json::parse(input.bytes);
    ASSERT_TRUE(document);
    const PostList general = postsOfCatalogue(*document, host);
    const std::optional<PostList> fast = readCatalogueFast(input.bytes, host);
    ASSERT_TRUE(fast);
    ASSERT_EQ(fast->size(), general.size());
    EXPECT_FALSE(general.isEmpty());
    for (qsizetype i = 0; i < general.size(); ++i) EXPECT_EQ((*fast)[i].toJson(), general[i].toJson());
  }
}

}  // namespace
