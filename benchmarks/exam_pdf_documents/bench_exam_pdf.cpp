// Times one model's full package (exam pages and answer key) and four models in one file to
// PDF bytes. With a folder given, also writes each design's file and every page of it as a 100 dpi
// PNG, so the pages of two builds can be compared picture by picture.
// Usage: TARNAVELO_ASSETS=<assets folder> QT_QPA_PLATFORM=offscreen bench_exam_pdf [runs] [folder]
#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>

#include "bench_median.h"
#include "exam_pdf_documents/exam_content_fixture.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/pdf/pdf_page_raster.h"

namespace {

template <typename Make>
double timeRuns(int runs, Make make, QByteArray &bytes) {
  QList<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    bytes = make();
    ms.append(t.nsecsElapsed() / 1e6);
  }
  return median(ms);
}

// An Arabic teacher name and school show how right-to-left runs sit in the English header.
ExamDocumentContent lookContent() {
  ExamDocumentContent c = fixture::examContent();
  c.header.teacherName = QStringLiteral(u"أ. منى عادل");
  c.header.visibility.showFooterMessage = true;
  return c;
}

void writePages(const QString &folder) {
  for (ExamTemplateType type : ExamTemplateTypes::all) {
    const QByteArray bytes = QCoro::waitFor(
        ExamPdfTemplateEngine::generateExamPdfBytes(lookContent(), ExamPdfExportMode::fullPackage, type));
    QFile pdfFile(QStringLiteral("%1/template%2.pdf").arg(folder).arg(ExamTemplateTypes::position(type)));
    if (pdfFile.open(QIODevice::WriteOnly)) pdfFile.write(bytes);
    for (int page = 0;; ++page) {
      const QByteArray png = pdf::rasterizePdfPagePng(bytes, page, 100);
      if (png.isEmpty()) break;
      QFile out(
          QStringLiteral("%1/template%2-page%3.png").arg(folder).arg(ExamTemplateTypes::position(type)).arg(page + 1));
      if (out.open(QIODevice::WriteOnly)) out.write(png);
    }
  }
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
  QCoro::waitFor(ExamPdfTemplateEngine::ensureFontsLoaded());

  const ExamDocumentContent one = fixture::examContent();
  QList<ExamDocumentContent> four;
  for (const char *letter : {"A", "B", "C", "D"}) four.append(fixture::examContent(QString::fromLatin1(letter)));

  QByteArray single, multi;
  const double singleMs = timeRuns(
      runs,
      [&] {
        return QCoro::waitFor(ExamPdfTemplateEngine::generateExamPdfBytes(one, ExamPdfExportMode::fullPackage,
                                                                          ExamTemplateType::modernClean));
      },
      single);
  const double multiMs = timeRuns(
      runs,
      [&] {
        return QCoro::waitFor(ExamPdfTemplateEngine::generateMultiModelPdfBytes(four, ExamPdfExportMode::fullPackage,
                                                                                ExamTemplateType::modernClean));
      },
      multi);
  std::printf("one model, full package: median %.1f ms, %lld bytes (goal <= 12 ms)\n", singleMs,
              static_cast<long long>(single.size()));
  std::printf("four models, full package: median %.1f ms, %lld bytes (goal <= 35 ms)\n", multiMs,
              static_cast<long long>(multi.size()));
  if (argc > 2) writePages(QString::fromLocal8Bit(argv[2]));
  return 0;
}
