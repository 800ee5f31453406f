#include "platform/pdf/qt_printing.h"

#include <QCoroSignal>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/log.h"
#include "platform/pdf/workspace_share.h"

QCoro::Task<bool> QtPrinting::print(const QString &jobName, Layout layout) {
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(jobName);
  QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(jobName);
  dialog->open();
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  if (result != QDialog::Accepted) co_return false;
  if (!layout || !layout(*printer)) {
    logging::error(QStringLiteral("Printing"), QStringLiteral("print"), QStringLiteral("layout failed"));
    co_return false;
  }
  co_return true;
}

std::optional<QString> QtPrinting::sharePdf(const QByteArray &pdfBytes, const QString &fileName) {
  const auto path = WorkspaceShare::save(WorkspaceShare::pdfsFolder(), fileName, pdfBytes);
  if (path) WorkspaceShare::reveal(*path);
  return path;
}

std::shared_ptr<Printing> createQtPrinting() { return std::make_shared<QtPrinting>(); }
