#include "platform/pdf/workspace_share.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

#include "platform/folders.h"
#include "platform/log.h"
#include "platform/workspace_folder.h"

namespace {

std::function<void(const QString &)> &revealer() {
  static std::function<void(const QString &)> r;
  return r;
}

QString workspace(const QString &sub) { return WorkspaceFolder::path(sub); }

}  // namespace

QString WorkspaceShare::pdfsFolder() { return workspace(QStringLiteral("PDFs")); }
QString WorkspaceShare::exportsFolder() { return workspace(QStringLiteral("Exports")); }

QString WorkspaceShare::safeFileName(const QString &fileName, const QString &fallback) {
  static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
  QString name = fileName;
  name.replace(refused, QStringLiteral("_"));
  name = name.trimmed();
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  return name.isEmpty() ? fallback : name;
}

std::optional<QString> WorkspaceShare::save(const QString &folder, const QString &fileName, const QByteArray &bytes) {
  const QString dir = Folders::ensure(folder);
  const QString path = QDir(dir).filePath(safeFileName(fileName, QStringLiteral("document")));
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    logging::error(QStringLiteral("WorkspaceShare"), QStringLiteral("save"), file.errorString());
    return std::nullopt;
  }
  return path;
}

void WorkspaceShare::reveal(const QString &path) {
  if (revealer()) {
    revealer()(path);
    return;
  }
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void WorkspaceShare::setRevealerForTesting(std::function<void(const QString &)> r) { revealer() = std::move(r); }
