#include "platform/ui/app_fonts.h"

#include <QDir>
#include <QHash>
#include <QFontDatabase>
#include <QThreadPool>

#include "platform/core/asset_bundle.h"

QStringList AppFonts::registerBundleFonts() {
  // Files already loaded are remembered, so applying the theme again adds no duplicates.
  static QHash<QString, QStringList> loaded;
  QStringList found;
  const QString folder = AssetBundle::path(QStringLiteral("assets/fonts"));
  const QStringList files =
      QDir(folder).entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files, QDir::Name);
  for (const QString &file : files) {
    const QString path = folder + QLatin1Char('/') + file;
    if (!loaded.contains(path)) {
      const int id = QFontDatabase::addApplicationFont(path);
      loaded.insert(path, id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList());
    }
    found += loaded.value(path);
  }
  found.removeDuplicates();
  return found;
}

QString AppFonts::firstAvailable(const QStringList &wanted) {
  const QStringList known = QFontDatabase::families();
  for (const QString &family : wanted) {
    if (known.contains(family, Qt::CaseInsensitive)) return family;
  }
  return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void AppFonts::listInstalledInBackground() {
  QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}
