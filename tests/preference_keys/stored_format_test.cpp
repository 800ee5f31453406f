#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/core/preference_key.h"
#include "support/test_root.h"

// The fixture holds a value under every declared key, in the form the app writes today: read
// through the declarations and written back, the file must come out byte for byte the same, so
// no move of a key changes what earlier versions stored.
class StoredPreferencesTest : public PlatformTest {};

namespace {
QByteArray readAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool holds(const PreferenceDeclaration *d, const QString &key) {
  return d->form() == PreferenceDeclaration::Form::key ? key == d->name() : key.startsWith(d->name());
}
}  // namespace

TEST_F(StoredPreferencesTest, EveryDeclaredKeyReadsTheStoredValueAndWritesItBackByteForByte) {
  const QByteArray stored = readAll(QStringLiteral(TARNAVELO_STORED_PREFERENCES));
  const QStringList storedKeys = QJsonDocument::fromJson(stored).object().keys();
  ASSERT_FALSE(storedKeys.isEmpty());
  {
    QFile file(Preferences::filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(stored), stored.size());
  }
  Preferences::resetForTesting();

  const QList<const PreferenceDeclaration *> all = PreferenceDeclaration::all();
  for (const PreferenceDeclaration *d : all) {
    int examples = 0;
    for (const QString &key : storedKeys) {
      if (!holds(d, key)) continue;
      ++examples;
      EXPECT_TRUE(d->rewrite(key)) << qPrintable(key) << " is not stored as its declaration reads it";
    }
    EXPECT_GT(examples, 0) << "the fixture has no value of " << qPrintable(d->name());
  }
  for (const QString &key : storedKeys)
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const PreferenceDeclaration *d) { return holds(d, key); }))
        << qPrintable(key) << " in the fixture is declared nowhere";

  // A change of the store's own makes sure the file is written again.
  Preferences::setBool(QStringLiteral("stored_format_probe"), true);
  Preferences::remove(QStringLiteral("stored_format_probe"));
  ASSERT_TRUE(Preferences::flush());
  EXPECT_EQ(readAll(Preferences::filePath()), stored);
}
