// Times a ten-page mixed document (the test showcase with a longer table) to PDF bytes and its first page to a 150 dpi
// PNG. Usage: TARNAVELO_ASSETS=<assets folder> QT_QPA_PLATFORM=offscreen bench_pdf [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench_median.h"
#include "platform/pdf/pdf_page_raster.h"
#include "pdf/showcase_document.h"

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
  const PdfFontSet fonts = QCoro::waitFor(SharedPdfFonts::load());

  QList<double> toPdf, toPng;
  QByteArray bytes;
  int pages = 0;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    auto doc = showcase::build(fonts, 300);
    bytes = doc->toPdf();
    toPdf.append(t.nsecsElapsed() / 1e6);
    pages = doc->pageCount();

    t.restart();
    const QByteArray png = pdf::rasterizePdfPagePng(bytes, 0, 150);
    toPng.append(t.nsecsElapsed() / 1e6);
    if (png.isEmpty()) {
      std::fprintf(stderr, "page raster failed\n");
      return 1;
    }
  }
  std::printf("document: %d pages, %lld bytes\n", pages, static_cast<long long>(bytes.size()));
  std::printf("build + PDF bytes: median %.1f ms (goal < 250 ms)\n", median(toPdf));
  std::printf("page 1 to 150 dpi PNG: median %.1f ms (goal < 100 ms)\n", median(toPng));
  return 0;
}
