// Times a 40-block free exam (every block type, pictures and an Arabic note among them) to PDF
// bytes, once the fonts are loaded, as the live preview rebuilds it after every change.
// Usage: TARNAVELO_ASSETS=<assets folder> QT_QPA_PLATFORM=offscreen bench_free_exam_pdf [runs]
#include <QApplication>
#include <QBuffer>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>

#include "bench_median.h"
#include "free_exam/free_exam_pdf_builder.h"
#include "platform/pdf/pdf_document.h"

namespace {

FreeExamProject fortyBlocks() {
  QImage picture(640, 420, QImage::Format_RGB32);
  picture.fill(QColor(0x88, 0xAA, 0xCC));
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPEG", 78);
  FreeExamProject p = FreeExamProject::starter();
  p.blocks.clear();
  while (p.blocks.size() < 40)
    for (FreeQuestionType type : FreeQuestionTypeX::all())
      if (p.blocks.size() < 40) p.blocks.append(FreeExamBlock::createDefault(type));
  for (FreeExamBlock &b : p.blocks) {
    if (b.type == FreeQuestionType::imagePrompt) b.imageBase64 = QString::fromLatin1(jpeg.toBase64());
    if (b.type == FreeQuestionType::sectionNote) b.bodyText = QStringLiteral(u"ملاحظة: أجب عن جميع الأسئلة التالية");
  }
  return p;
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
  const FreeExamProject project = fortyBlocks();
  const PdfFontFaces faces = QCoro::waitFor(SharedPdfFonts::loadFaces());
  for (FreeExamPdfMode mode : {FreeExamPdfMode::examOnly, FreeExamPdfMode::fullPackage}) {
    QList<double> ms;
    QByteArray bytes;
    int pages = 0;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer t;
      t.start();
      auto document = FreeExamPdfBuilder::buildDocument(project, mode, faces);
      bytes = document->toPdf();
      ms.append(t.nsecsElapsed() / 1e6);
      pages = document->pageCount();
    }
    std::printf("%-12s 40 blocks, %d pages, %lld bytes: median %.1f ms over %d runs\n",
                qPrintable(FreeExamPdfModeX::name(mode)), pages, static_cast<long long>(bytes.size()), median(ms),
                runs);
  }
  return 0;
}
