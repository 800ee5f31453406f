// Sharing on a desktop without a share sheet: the file is saved into the workspace folder
// ("Tarnavelo/PDFs" or "Tarnavelo/Exports" in the user's documents) and its folder is shown
// in the file manager. Telling the user (the snack bar) is the caller's part.
#pragma once
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class WorkspaceShare {
 public:
  static QString pdfsFolder();     // ".../Tarnavelo/PDFs"
  static QString exportsFolder();  // ".../Tarnavelo/Exports"

  // Writes the bytes into the folder under the file name, reduced to a plain name inside it
  // (no folders, no "..", no characters file systems refuse). The saved path, or nullopt.
  static std::optional<QString> save(const QString &folder, const QString &fileName, const QByteArray &bytes);

  // Shows the file's folder in the file manager.
  static void reveal(const QString &path);

  static QString safeFileName(const QString &fileName, const QString &fallback);

  // Tests replace the file manager; nullptr restores it.
  static void setRevealerForTesting(std::function<void(const QString &)> revealer);
};
