// A print and share service whose answers a test chooses, recording what it was given.
#pragma once
#include <QPrinter>
#include <functional>

#include "platform/core/workspace_files.h"
#include "platform/pdf/printing.h"

class FakePrinting : public Printing {
 public:
  // Given the layout, plays the teacher's part in the print dialog; the answer is print()'s.
  std::function<bool(Layout &)> dialog = [](Layout &) { return false; };
  std::optional<QString> shareAnswer = QStringLiteral("/shared.pdf");

  QString jobName;
  QString sharedName;
  QByteArray sharedBytes;

  QCoro::Task<bool> print(const QString &name, Layout layout) override {
    jobName = name;
    co_return dialog(layout);
  }
  std::optional<QString> sharePdf(const QByteArray &bytes, const QString &fileName) override {
    sharedBytes = bytes;
    sharedName = fileName;
    // A share that saves nothing tells the file facility, as the real one does.
    if (!shareAnswer) WorkspaceFiles::tellFailure(QStringLiteral(u"تعذرت كتابة الملف ") + fileName);
    return shareAnswer;
  }
};
