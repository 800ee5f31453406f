#include "platform/pdf/printing.h"

#include "platform/core/platform_services.h"
#include "platform/core/workspace_files.h"

std::optional<QString> sharePdfIntoWorkspace(const QByteArray &pdfBytes, const QString &fileName) {
  return WorkspaceFiles::share(WorkspaceFiles::pdfsFolder(), WorkspaceFiles::cleanFileName(fileName, QStringLiteral(".pdf")),
                               pdfBytes);
}

std::optional<QString> sharePdfFile(const QByteArray &pdfBytes, const QString &fileName) {
  if (const auto &printing = Platform::services().printing) return printing->sharePdf(pdfBytes, fileName);
  return sharePdfIntoWorkspace(pdfBytes, fileName);
}
