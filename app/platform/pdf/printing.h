// Printing and PDF sharing, the platform service behind the print and share buttons.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

class Printing {
 public:
  // Paints the document onto the printer the user chose; false when it could not.
  using Layout = std::function<bool(QPrinter &)>;

  virtual ~Printing() = default;

  // Shows the system print dialog; when the user accepts, calls layout with the configured
  // printer. True once the job was handed to the printer, false when cancelled or failed.
  virtual QCoro::Task<bool> print(const QString &jobName, Layout layout) = 0;

  // Saves the PDF into the workspace "PDFs" folder and reveals it; the saved path.
  virtual std::optional<QString> sharePdf(const QByteArray &pdfBytes, const QString &fileName) = 0;
};

// Shares a PDF through the installed printing service; with none installed, the PDF is saved
// into the workspace "PDFs" folder and shown there. The saved path, or nullopt.
std::optional<QString> sharePdfFile(const QByteArray &pdfBytes, const QString &fileName);

// Saves the PDF into the workspace "PDFs" folder under a safe name and reveals it: what
// sharing means on a desktop. The saved path, or nullopt.
std::optional<QString> sharePdfIntoWorkspace(const QByteArray &pdfBytes, const QString &fileName);
