// Our pages on a printer, and PDFs shared into the workspace folder under a safe name.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "pdf_readback.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/printing.h"
#include "platform/pdf_print/document_printing.h"
#include "platform/pdf_print/qt_printing.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "platform/core/workspace_files.h"
#include "support/coro.h"
#include "support/waits.h"
#include "support/test_root.h"

namespace {

class PrintingTest : public PlatformTest {
 protected:
  void SetUp() override {
    WorkspaceFiles::setDesktopForTesting([this](const QUrl &url, bool) {
      revealed_.append(url.toLocalFile());
      return true;
    });
  }
  void TearDown() override { WorkspaceFiles::setDesktopForTesting(nullptr); }
  QStringList revealed_;
};

TEST_F(PrintingTest, DocumentPaintsEveryPageOntoThePrinter) {
  const PdfFontSet fonts = runTask(SharedPdfFonts::load());
  pdf::Document doc(pdf::PageFormat::exam());
  for (int i = 1; i <= 3; ++i) {
    if (i > 1) doc.addPageBreak();
    doc.add(SharedPdfFonts::smartText(fonts, QStringLiteral("Printed page %1").arg(i), 14));
  }
  const QString out = root_->path() + "/printed.pdf";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out);
  ASSERT_TRUE(pdf::printDocument(doc, printer));
  QFile file(out);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  auto pdf = readBack(file.readAll());
  ASSERT_TRUE(pdf->ok);
  ASSERT_EQ(pdf->doc.pageCount(), 3);
  EXPECT_EQ(pdf->doc.pagePointSize(0).toSize(), QSize(820, 1160));
  EXPECT_TRUE(pdf->text(2).contains(QStringLiteral("Printed page 3")));
}

TEST_F(PrintingTest, SharedPdfsStayInsideThePdfsFolder) {
  auto printing = createQtPrinting();
  ASSERT_TRUE(printing);
  struct Case {
    QString name;
    QString saved;
  };
  const Case cases[] = {
      {QStringLiteral("G7_Unit3_ModelA.pdf"), QStringLiteral("G7_Unit3_ModelA.pdf")},
      {QStringLiteral("../../outside.pdf"), QStringLiteral("_.._outside.pdf")},
      {QStringLiteral("a/b\\c:d.pdf"), QStringLiteral("a_b_c_d.pdf")},
      {QStringLiteral(".."), QStringLiteral("Tarnavelo_File.pdf")},
      {QString(), QStringLiteral("Tarnavelo_File.pdf")},
      {QStringLiteral("Certificate"), QStringLiteral("Certificate.pdf")},
  };
  for (const Case &c : cases) {
    const auto path = printing->sharePdf("%PDF-1.4 bytes", c.name);
    ASSERT_TRUE(path) << c.name.toStdString();
    EXPECT_EQ(QFileInfo(*path).absoluteFilePath(),
              QFileInfo(WorkspaceFiles::pdfsFolder() + "/" + c.saved).absoluteFilePath());
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 bytes"));
    EXPECT_EQ(revealed_.last(), *path);
  }
}

// The system dialog's answer ends the print whichever button closes it: accepted, the pages
// are laid out on the chosen printer; cancelled, nothing is.
TEST_F(PrintingTest, ThePrintDialogsAnswerEndsThePrint) {
  auto printing = createQtPrinting();
  for (const bool accept : {false, true}) {
    const QString output = WorkspaceFiles::pdfsFolder() + QStringLiteral("/dialog.pdf");
    bool laidOut = false;
    auto task = printing->print(QStringLiteral("report.pdf"), [&](QPrinter &printer) {
      laidOut = true;
      return printer.outputFileName() == output;
    });
    QPrintDialog *dialog = nullptr;
    ASSERT_TRUE(eventually([&] {
      for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QPrintDialog *>(w); d && d->isVisible()) dialog = d;
      }
      return dialog != nullptr;
    }));
    if (accept) {
      dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog->printer()->setOutputFileName(output);
      dialog->QDialog::accept();
    } else {
      dialog->reject();
    }
    ASSERT_TRUE(settles(task)) << accept;
    EXPECT_EQ(runTask(std::move(task)), accept);
    EXPECT_EQ(laidOut, accept);
  }
}

}  // namespace
