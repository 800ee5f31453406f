#include "platform/workspace_folder.h"

#include <QDir>
#include <stdexcept>

#include "platform/folders.h"

QString WorkspaceFolder::sanitizeSubFolderName(const QString &name) {
  QString clean;
  for (QChar c : name.trimmed()) {
    const char16_t u = c.unicode();
    const bool ascii = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
    if (ascii || u == '_' || u == '-') clean.append(c);
  }
  return clean;
}

QString WorkspaceFolder::path(const QString &subFolder) {
  QString folder = Folders::documents() + QStringLiteral("/Tarnavelo");
  const QString clean = sanitizeSubFolderName(subFolder);
  if (!clean.isEmpty()) folder += QLatin1Char('/') + clean;
  if (!QDir().mkpath(folder)) throw std::runtime_error("could not create " + folder.toStdString());
  return folder;
}
