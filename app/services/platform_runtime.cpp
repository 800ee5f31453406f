#include "services/platform_runtime.h"

#include "platform/core/log.h"
#include "services/services_log.h"
#include "platform/core/workspace_files.h"

QCoro::Task<QString> PlatformRuntime::getDesktopWorkspaceDir(QString subFolder) {
  co_return WorkspaceFiles::folder(subFolder);
}

// Whether the file itself is selected is up to the desktop: the facility selects it where the
// file manager can, and otherwise shows its folder.
QCoro::Task<bool> PlatformRuntime::revealInExplorer(QString path, bool selectFile) {
  (void)selectFile;
  co_return WorkspaceFiles::reveal(path);
}

QCoro::Task<bool> PlatformRuntime::openLocalFileOnDesktop(QString path) { co_return WorkspaceFiles::open(path); }

void PlatformRuntime::revealWorkspaceFolder() {
  try {
    WorkspaceFiles::reveal(WorkspaceFiles::folder());
  } catch (...) {
    // Any failure to show the folder: logged; there is nothing else to do.
    qCWarning(lcServices).noquote() << "PlatformRuntime.revealWorkspaceFolder error:"
                                    << logging::describe(std::current_exception());
  }
}
