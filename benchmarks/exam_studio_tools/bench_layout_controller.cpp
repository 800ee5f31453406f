// Layout controller: the time from a font-scale step of one block to the refreshed A4 preview
// of a two-page exam (the renderer's PDF made anew off the UI thread). Prints the median and
// the slowest of the runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>

#include "curriculum/question_bank_hub_service.h"
#include "exam_document/question_layout_adjustment.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_layout_actions.h"
#include "exam_generator/exam_preview_renderer.h"
#include "platform/core/folders.h"

int main(int argc, char **argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root;
  Folders::setRootForTesting(root.path());
  QCoro::waitFor(QuestionBankHubService::ensureExamBankMerged());

  AiExamGeneratorPageState page(AiExamGeneratorInputs{QStringLiteral("p6"), 1, {}, {}});
  page.start();
  ExamPreviewRenderer renderer(page);
  renderer.setActive(true);
  if (!QTest::qWaitFor([&] { return renderer.renderCount() > 0 && !renderer.isRendering(); }, 60000)) return 1;
  std::printf("pages of the exam: %d\n", page.totalPagesCount());

  QList<double> times;
  for (int run = 0; run < 20; ++run) {
    const int before = renderer.renderCount();
    QElapsedTimer timer;
    timer.start();
    exam_generator::nudgeSelectedBlock(page, {.fontScaleDelta = run % 2 ? -0.08 : 0.08});
    if (!QTest::qWaitFor([&] { return renderer.renderCount() > before && !renderer.isRendering(); }, 60000)) return 1;
    times << timer.nsecsElapsed() / 1e6;
  }
  std::sort(times.begin(), times.end());
  std::printf("scale step to refreshed preview: median %.1f ms, slowest %.1f ms (%lld runs)\n",
              times.at(times.size() / 2), times.last(), static_cast<long long>(times.size()));
  return 0;
}
