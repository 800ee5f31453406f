// The workspace folder "Tarnavelo" in the user's documents folder with its named sub-folders,
// and the two ways the app hands a file to the desktop: show it in the file manager, open it
// with its default program. Paths always go over as one file name, never through a shell.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <functional>

class PlatformRuntime {
 public:
  // The workspace folder, or its sub-folder when the name keeps any ASCII letter, digit, "_"
  // or "-" after cleaning; created when missing.
  static QCoro::Task<QString> getDesktopWorkspaceDir(QString subFolder = {});
  static QString workspaceDir(const QString &subFolder = {});
  static QString sanitizeSubFolderName(const QString &name);

  static QCoro::Task<bool> revealInExplorer(QString path, bool selectFile = false);
  static QCoro::Task<bool> openLocalFileOnDesktop(QString path);
  // Shows the workspace folder itself (created when missing); fire and forget.
  static void revealWorkspaceFolder();

  // Tests replace the desktop hand-over (folder reveal and default-program open).
  using DesktopOpener = std::function<bool(const QUrl &url, bool reveal)>;
  static void setDesktopOpenerForTesting(DesktopOpener opener);
};
