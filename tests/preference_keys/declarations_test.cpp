#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "platform/core/preference_key.h"

namespace {
QString describe(const PreferenceDeclaration *d) {
  return (d->form() == PreferenceDeclaration::Form::family ? QStringLiteral("family ") : QStringLiteral("key ")) +
         d->name();
}
}  // namespace

TEST(PreferenceDeclarations, EachKeyIsDeclaredOnceAndNoFamilyReachesIntoAnotherKey) {
  const QList<const PreferenceDeclaration *> all = PreferenceDeclaration::all();
  ASSERT_FALSE(all.isEmpty());
  QHash<QString, int> seen;
  for (const PreferenceDeclaration *d : all) seen[d->name()] += 1;
  for (auto it = seen.cbegin(); it != seen.cend(); ++it)
    EXPECT_EQ(it.value(), 1) << qPrintable(it.key()) << " is declared " << it.value() << " times";

  // A family's keys are its beginning plus a part: another declaration under that beginning
  // would share values with one of them.
  for (const PreferenceDeclaration *family : all) {
    if (family->form() != PreferenceDeclaration::Form::family) continue;
    for (const PreferenceDeclaration *other : all)
      if (other != family)
        EXPECT_FALSE(other->name().startsWith(family->name()))
            << qPrintable(describe(other)) << " lies under " << qPrintable(describe(family));
  }
}

TEST(PreferenceDeclarations, NoSourceHandsTheStoreAKeySpeltAtTheCall) {
  // A call of the store whose key starts as a text written there (the account's key of it too).
  static const QRegularExpression spelt(QStringLiteral(
      R"(Preferences::(?:get\w*|set(?:String|Bool|Int|Double|StringList)|remove|containsKey|storedJson|copyValue|holdsSameValue|keys)\(\s*(?:DeviceStateScope::key\(\s*)?(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|QString::fromLatin1|QString\s*\(|u?"))"));
  QStringList found;
  QDirIterator files(QStringLiteral(TARNAVELO_APP_SOURCES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                     QDir::Files, QDirIterator::Subdirectories);
  int scanned = 0;
  while (files.hasNext()) {
    const QString path = files.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    const QString text = QString::fromUtf8(file.readAll());
    ++scanned;
    for (auto match = spelt.globalMatch(text); match.hasNext();) {
      const auto hit = match.next();
      const int line = static_cast<int>(text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1;
      found << path.mid(QStringLiteral(TARNAVELO_APP_SOURCES).size() + 1) + QLatin1Char(':') + QString::number(line);
    }
  }
  EXPECT_GT(scanned, 100) << "the app's sources were not found";
  EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(QLatin1Char('\n')));
}
