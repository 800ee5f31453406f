#include "platform/pdf_print/qt_printing.h"

#include <QCoroSignal>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/pdf_print/pdf_print_log.h"

QCoro::Task<bool> QtPrinting::print(const QString &jobName, Layout layout) {
  auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(jobName);
  QPointer<QPrintDialog> dialog = new QPrintDialog(printer.get());
  dialog->setWindowTitle(jobName);
  dialog->open();
  // The answer reaches us queued through the dialog itself, so the dialog lives until it has
  // been read: one that deleted itself on closing would swallow it and the print never ends.
  const int result = co_await qCoro(dialog.data(), &QDialog::finished);
  if (dialog) dialog->deleteLater();
  if (result != QDialog::Accepted) co_return false;
  if (!layout || !layout(*printer)) {
    qCWarning(lcPlatformPdfPrint).noquote() << "Printing.print error:" << QStringLiteral("layout failed");
    co_return false;
  }
  co_return true;
}

std::optional<QString> QtPrinting::sharePdf(const QByteArray &pdfBytes, const QString &fileName) {
  return sharePdfIntoWorkspace(pdfBytes, fileName);
}

std::shared_ptr<Printing> createQtPrinting() { return std::make_shared<QtPrinting>(); }
