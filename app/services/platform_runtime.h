// The workspace folder and the desktop hand-over in the shape the shell's callers use. The
// work is done by the platform's one file facility (WorkspaceFiles).
#pragma once
#include <QCoroTask>
#include <QString>

class PlatformRuntime {
 public:
  // The workspace folder, or its sub-folder when the name keeps any ASCII letter, digit, "_"
  // or "-" after cleaning; created when missing. A folder that cannot be made is an error.
  static QCoro::Task<QString> getDesktopWorkspaceDir(QString subFolder = {});

  // Shows a file in its folder (selected where the desktop can), or a folder itself.
  static QCoro::Task<bool> revealInExplorer(QString path, bool selectFile = false);
  // Opens a file the app saved with its default program.
  static QCoro::Task<bool> openLocalFileOnDesktop(QString path);
  // Shows the workspace folder itself (created when missing); failures are printed.
  static void revealWorkspaceFolder();
};
