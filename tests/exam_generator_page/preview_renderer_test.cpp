#include <gtest/gtest.h>

#include <QPdfDocument>
#include <QTemporaryFile>

#include "exam_generator/exam_pdf_output.h"
#include "exam_generator/exam_preview_renderer.h"
#include "support/coro.h"
#include "support/waits.h"
#include "generator_page_fixture.h"

namespace {

class PreviewRendererTest : public GeneratorPageTest {
 protected:
  static std::unique_ptr<AiExamGeneratorPage> openPreview() {
    auto page = open();
    AiExamGeneratorPageState &s = page->pageState();
    s.setWorkspaceLayout(StudioWorkspaceLayout::fullPreview);
    waitUntilCurrent(*page);
    return page;
  }

  static bool waitUntilCurrent(AiExamGeneratorPage &page) {
    ExamPreviewRenderer &r = page.previewRenderer();
    return eventually(
        [&] { return !r.isRendering() && r.renderedKey() == ExamPreviewRenderer::previewKey(page.pageState()); });
  }

  static void markDirty(AiExamGeneratorPageState &s) { s.markExamChanged(); }
};

TEST_F(PreviewRendererTest, RendersOnlyWhileAPreviewIsShown) {
  auto page = open();
  EXPECT_EQ(page->previewRenderer().renderCount(), 0) << "the setup step shows no preview";
  page->pageState().goToStep(2);
  ASSERT_TRUE(waitUntilCurrent(*page));
  EXPECT_EQ(page->previewRenderer().renderCount(), 1);
  EXPECT_FALSE(page->previewRenderer().bytes().isEmpty());
}

TEST_F(PreviewRendererTest, ABurstOfEditsRendersOnce) {
  auto page = openPreview();
  AiExamGeneratorPageState &s = page->pageState();
  const int before = page->previewRenderer().renderCount();
  for (int i = 0; i < 6; ++i) markDirty(s);
  ASSERT_TRUE(waitUntilCurrent(*page));
  EXPECT_EQ(page->previewRenderer().renderCount(), before + 1);
}

TEST_F(PreviewRendererTest, EditsDuringARenderingGiveOneMoreRendering) {
  auto page = openPreview();
  AiExamGeneratorPageState &s = page->pageState();
  ExamPreviewRenderer &r = page->previewRenderer();
  const int before = r.renderCount();
  markDirty(s);
  ASSERT_TRUE(eventually([&] { return r.isRendering(); }));
  for (int i = 0; i < 4; ++i) markDirty(s);
  ASSERT_TRUE(waitUntilCurrent(*page));
  EXPECT_EQ(r.renderCount(), before + 2);
  EXPECT_EQ(r.renderedKey(), ExamPreviewRenderer::previewKey(s));
}

QString textOf(const QByteArray &bytes, QTemporaryFile &file, QPdfDocument &document) {
  file.open();
  file.write(bytes);
  file.flush();
  document.load(file.fileName());
  QString text;
  for (int page = 0; page < document.pageCount(); ++page) text += document.getAllText(page).text();
  return text;
}

// The preview is painted on a worker thread; it must show what the outputs print.
TEST_F(PreviewRendererTest, PreviewShowsTheSamePagesAsTheOutputs) {
  auto page = openPreview();
  QTemporaryFile previewFile, outputFile;
  QPdfDocument preview, output;
  const QString shown = textOf(page->previewRenderer().bytes(), previewFile, preview);
  const QString printed =
      textOf(runTask(exam_generator::generateCurrentPdfBytes(page->pageState())), outputFile, output);
  EXPECT_EQ(preview.pageCount(), output.pageCount());
  EXPECT_GT(preview.pageCount(), 0);
  EXPECT_EQ(shown, printed);
}

TEST_F(PreviewRendererTest, KeyNamesWhatThePreviewShows) {
  auto page = open({.gradeId = QStringLiteral("prep1"), .unitNumber = 2});
  AiExamGeneratorPageState &s = page->pageState();
  EXPECT_EQ(ExamPreviewRenderer::previewKey(s),
            QStringLiteral("preview_prep1_modernClean_examOnly_A_1.02_2_") + QString::number(s.revision()));
  const QString before = ExamPreviewRenderer::previewKey(s);
  s.editExam([&](EditableExamState &exam) { exam.fontScale = 1.03; });
  EXPECT_NE(ExamPreviewRenderer::previewKey(s), before) << "a new font scale is a new preview";
}

}  // namespace
