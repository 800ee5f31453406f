#include "platform/core/asset_bundle.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
QString &overrideRoot() {
  static QString r;
  return r;
}
}  // namespace

QString AssetBundle::root() {
  if (!overrideRoot().isEmpty()) return overrideRoot();
  QString fromEnv = qEnvironmentVariable("TARNAVELO_ASSETS");
  if (!fromEnv.isEmpty()) return fromEnv;
  return QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets");
}

QString AssetBundle::path(const QString &name) {
  QString relative = name;
  if (relative.startsWith(QStringLiteral("assets/"))) relative = relative.mid(7);
  return root() + QLatin1Char('/') + relative;
}

bool AssetBundle::exists(const QString &name) { return QFileInfo(path(name)).isFile(); }

std::optional<QByteArray> AssetBundle::load(const QString &name) {
  QFile file(path(name));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

std::optional<QString> AssetBundle::loadString(const QString &name) {
  auto bytes = load(name);
  if (!bytes) return std::nullopt;
  return QString::fromUtf8(*bytes);
}

void AssetBundle::setRootForTesting(const QString &r) { overrideRoot() = r; }

void AssetBundle::resetForTesting() { overrideRoot().clear(); }
