// Times the revision sheet of one shipped unit (prep2 unit 4, booklet layout with every section)
// to PDF bytes, and its first page to a 150 dpi PNG.
// Usage: TARNAVELO_ASSETS=<assets folder> QT_QPA_PLATFORM=offscreen bench_revision_sheet [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "bench_median.h"
#include "platform/pdf/pdf_page_raster.h"
#include "worksheets/unit_revision_data_loader.h"
#include "worksheets/unit_revision_pdf_builder.h"

int main(int argc, char **argv) {
  QStandardPaths::setTestModeEnabled(true);  // the loader's preferences stay out of the user's own
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
  UnitRevisionSheetModel sheet =
      QCoro::waitFor(UnitRevisionDataLoader::loadUnitSheet(QStringLiteral("prep2"), QStringLiteral("Mr. Bench"), 4));
  sheet = sheet.copyWith({.layoutMode = RevisionSheetLayoutMode::fullBooklet});
  // The first build loads the fonts once per process, as the app's first preview does.
  QCoro::waitFor(UnitRevisionPdfBuilder::buildPdfBytes(sheet));

  QList<double> toPdf, toPng, toPicture;
  QByteArray bytes;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    bytes = QCoro::waitFor(UnitRevisionPdfBuilder::buildPdfBytes(sheet));
    toPdf.append(t.nsecsElapsed() / 1e6);

    t.restart();
    const QImage picture = pdf::rasterizePdfPage(bytes, 0, 150);
    toPicture.append(t.nsecsElapsed() / 1e6);
    if (picture.isNull()) return 1;

    t.restart();
    const QByteArray png = pdf::rasterizePdfPagePng(bytes, 0, 150);
    toPng.append(t.nsecsElapsed() / 1e6);
    if (png.isEmpty()) {
      std::fprintf(stderr, "page raster failed\n");
      return 1;
    }
  }
  std::printf("sheet: %lld words, %lld drills, %lld bytes\n", static_cast<long long>(sheet.vocabRows.size()),
              static_cast<long long>(sheet.drills.size()), static_cast<long long>(bytes.size()));
  std::printf("revision sheet PDF bytes: median %.1f ms (goal <= 25 ms)\n", median(toPdf));
  std::printf("page 1 to a 150 dpi picture: median %.1f ms\n", median(toPicture));
  std::printf("page 1 to 150 dpi PNG: median %.1f ms (goal <= 40 ms)\n", median(toPng));
  return 0;
}
