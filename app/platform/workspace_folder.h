// The workspace folder "Tarnavelo" in the user's documents folder and its named sub-folders
// ("PDFs", "Exports", ...), where everything the user saves or shares lands.
#pragma once
#include <QString>

class WorkspaceFolder {
 public:
  // Only ASCII letters, digits, "_" and "-" are kept; "My PDFs!" becomes "MyPDFs".
  static QString sanitizeSubFolderName(const QString &name);
  // The folder, or its sub-folder when the cleaned name is not empty; created when missing.
  // Throws std::runtime_error when it cannot be created.
  static QString path(const QString &subFolder = {});
};
