// Printing through Qt Print Support: the system print dialog, then our layout on the printer.
#pragma once
#include "platform/pdf/printing.h"

class QtPrinting : public Printing {
 public:
  QCoro::Task<bool> print(const QString &jobName, Layout layout) override;
  std::optional<QString> sharePdf(const QByteArray &pdfBytes, const QString &fileName) override;
};

std::shared_ptr<Printing> createQtPrinting();
