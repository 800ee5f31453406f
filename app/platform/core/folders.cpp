#include "platform/core/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

namespace {
QString &root() {
  static QString r = qEnvironmentVariable("TARNAVELO_ROOT");
  return r;
}
std::unique_ptr<QTemporaryDir> &privateTemp() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}
}  // namespace

QString Folders::ensure(const QString &path) {
  QDir().mkpath(path);
  return path;
}

bool Folders::holds(const QString &folder, const QString &path) {
  const QString inside = QFileInfo(folder).canonicalFilePath();
  const QString file = QFileInfo(path).canonicalFilePath();
  return !inside.isEmpty() && !file.isEmpty() && file.startsWith(inside + QLatin1Char('/'));
}

QString Folders::appData() {
  if (!root().isEmpty()) return ensure(root() + QStringLiteral("/appdata"));
  return ensure(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Folders::documents() {
  if (!root().isEmpty()) return ensure(root() + QStringLiteral("/documents"));
  return ensure(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString Folders::temp() {
  if (!root().isEmpty()) return ensure(root() + QStringLiteral("/temp"));
  if (!privateTemp()) {
    privateTemp() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tarnavelo-XXXXXX"));
  }
  return privateTemp()->isValid() ? privateTemp()->path() : ensure(QDir::tempPath());
}

void Folders::setRootForTesting(const QString &r) { root() = r; }

void Folders::resetForTesting() { root() = qEnvironmentVariable("TARNAVELO_ROOT"); }
