#include "platform/pdf/printing.h"

#include "platform/core/platform_services.h"
#include "platform/core/workspace_files.h"

std::optional<QString> sharePdfIntoWorkspace(const QByteArray &pdfBytes, const QString &fileName) {
  QString folder;
  try {
    folder = WorkspaceFiles::pdfsFolder();
  } catch (const std::exception &e) {
    // A folder that cannot be made is said like any other failed save.
    WorkspaceFiles::tellFailure(QString::fromUtf8(e.what()));
    return std::nullopt;
  }
  return WorkspaceFiles::share(folder, WorkspaceFiles::cleanFileName(fileName, QStringLiteral(".pdf")), pdfBytes);
}

std::optional<QString> sharePdfFile(const QByteArray &pdfBytes, const QString &fileName) {
  if (const auto &printing = Platform::services().printing) return printing->sharePdf(pdfBytes, fileName);
  return sharePdfIntoWorkspace(pdfBytes, fileName);
}
