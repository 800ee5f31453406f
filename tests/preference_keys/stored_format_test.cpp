#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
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

bool holdsDirectly(const PreferenceDeclaration *d, const QString &key) {
  switch (d->form()) {
    case PreferenceDeclaration::Form::key:
      return key == d->name();
    case PreferenceDeclaration::Form::family:
      return key.startsWith(d->name());
    case PreferenceDeclaration::Form::copies:
      break;
  }
  return false;
}

// A copy's key is another declared key followed by the copies' ending; it belongs to the copies
// only, whatever family its beginning falls in.
bool holds(const PreferenceDeclaration *d, const QString &key) {
  const QList<const PreferenceDeclaration *> all = PreferenceDeclaration::all();
  for (const PreferenceDeclaration *copies : all) {
    if (copies->form() != PreferenceDeclaration::Form::copies) continue;
    const qsizetype at = key.indexOf(copies->name());
    const QString original = at > 0 ? key.left(at) : QString();
    if (at > 0 && std::any_of(all.begin(), all.end(), [&](const auto *o) { return holdsDirectly(o, original); }))
      return d == copies;
  }
  return holdsDirectly(d, key);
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
