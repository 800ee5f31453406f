#include "shell/services/platform_runtime.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "platform/workspace_folder.h"
#include "platform/detached_task.h"
#include "platform/log.h"

namespace {
PlatformRuntime::DesktopOpener &opener() {
  static PlatformRuntime::DesktopOpener fn;
  return fn;
}

bool handOver(const QString &path, bool reveal, bool selectFile) {
  const QUrl target = QUrl::fromLocalFile(reveal && selectFile ? QFileInfo(path).absolutePath() : path);
  if (opener()) return opener()(QUrl::fromLocalFile(path), reveal);
#ifdef Q_OS_WIN
  if (reveal) {
    const QString native = QDir::toNativeSeparators(path);
    return QProcess::startDetached(QStringLiteral("explorer.exe"),
                                   {selectFile ? QStringLiteral("/select,") + native : native});
  }
#endif
  return QDesktopServices::openUrl(target);
}
}  // namespace

QString PlatformRuntime::sanitizeSubFolderName(const QString &name) {
  return WorkspaceFolder::sanitizeSubFolderName(name);
}

QString PlatformRuntime::workspaceDir(const QString &subFolder) { return WorkspaceFolder::path(subFolder); }

QCoro::Task<QString> PlatformRuntime::getDesktopWorkspaceDir(QString subFolder) { co_return workspaceDir(subFolder); }

QCoro::Task<bool> PlatformRuntime::revealInExplorer(QString path, bool selectFile) {
  path = path.trimmed();
  if (path.isEmpty()) co_return false;
  if (!handOver(path, true, selectFile)) {
    logging::line(QStringLiteral("revealInExplorer error: the file manager could not be started"));
    co_return false;
  }
  co_return true;
}

QCoro::Task<bool> PlatformRuntime::openLocalFileOnDesktop(QString path) {
  path = path.trimmed();
  if (path.isEmpty()) co_return false;
  if (!handOver(path, false, false)) {
    logging::line(QStringLiteral("openLocalFileOnDesktop error: no program opened ") + QFileInfo(path).fileName());
    co_return false;
  }
  co_return true;
}

void PlatformRuntime::setDesktopOpenerForTesting(DesktopOpener fn) { opener() = std::move(fn); }

void PlatformRuntime::revealWorkspaceFolder() {
  runDetached([]() -> QCoro::Task<> {
    const QString folder = co_await getDesktopWorkspaceDir();
    co_await revealInExplorer(folder, false);
  }());
}
