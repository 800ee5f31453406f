// Times how long a settings change on the generator screen takes to reach the shown preview
// pages: the font scale changes, and the clock runs until the renderer shows that exam. Prints
// the median of the rounds.
// Usage: TARNAVELO_ASSETS=<assets folder> QT_QPA_PLATFORM=offscreen bench_exam_preview [rounds]
#include <QApplication>
#include <QElapsedTimer>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "bench_median.h"
#include "exam_generator/ai_exam_generator_page.h"
#include "exam_generator/exam_preview_renderer.h"
#include "platform/core/folders.h"

namespace {

// The renderer shows the page's present exam; a benchmark may wait as long as it takes.
bool waitUntilCurrent(AiExamGeneratorPage &page) {
  ExamPreviewRenderer &r = page.previewRenderer();
  return QTest::qWaitFor(
      [&] { return !r.isRendering() && r.renderedKey() == ExamPreviewRenderer::previewKey(page.pageState()); },
      10 * 60 * 1000);
}

int pageCount(const QByteArray &bytes) {
  QTemporaryFile file;
  if (!file.open()) return 0;
  file.write(bytes);
  file.flush();
  QPdfDocument document;
  document.load(file.fileName());
  return document.pageCount();
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());

  AiExamGeneratorPage page({});
  page.resize(1100, 820);
  AiExamGeneratorPageState &s = page.pageState();
  s.setWorkspaceLayout(StudioWorkspaceLayout::fullPreview);
  if (!waitUntilCurrent(page)) return 1;

  QList<double> timings;
  for (int i = 0; i < rounds; ++i) {
    QElapsedTimer timer;
    timer.start();
    s.editExam([&](EditableExamState &exam) { exam.fontScale = 1.0 + 0.01 * (i + 1); });
    if (!waitUntilCurrent(page)) return 1;
    timings << double(timer.nsecsElapsed()) / 1e6;
  }
  std::printf("settings change -> refreshed preview: median %.1f ms of %d rounds (%d pages) (goal <= 40 ms)\n",
              median(timings), rounds, pageCount(page.previewRenderer().bytes()));
  return 0;
}
