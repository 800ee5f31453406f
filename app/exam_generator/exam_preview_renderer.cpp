#include "exam_generator/exam_preview_renderer.h"

#include <QPointer>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_pdf_output.h"
#include "platform/core/detached_task.h"

namespace {
// Changes made in one turn of the event loop (one click, one keystroke) are gathered; those
// arriving while a rendering runs are folded into the one that follows it.
constexpr int kGatherMs = 0;

QString templateName(ExamTemplateType type) {
  static const char *names[] = {"classicMinistry", "modernClean", "centerAcademy", "ecoPhotocopy", "juniorCreative"};
  return QString::fromLatin1(names[ExamTemplateTypes::position(type)]);
}

QString modeName(ExamPdfExportMode mode) {
  switch (mode) {
    case ExamPdfExportMode::modelAnswerOnly:
      return QStringLiteral("modelAnswerOnly");
    case ExamPdfExportMode::fullPackage:
      return QStringLiteral("fullPackage");
    case ExamPdfExportMode::examOnly:
      break;
  }
  return QStringLiteral("examOnly");
}

}  // namespace

ExamPreviewRenderer::ExamPreviewRenderer(AiExamGeneratorPageState &page, QObject *parent)
    : QObject(parent), page_(page) {
  gather_.setSingleShot(true);
  gather_.setInterval(kGatherMs);
  connect(&gather_, &QTimer::timeout, this, [this] {
    if (!rendering_) runDetached(renderUntilCurrent());
  });
  page_.onChange(ExamPageConcern::setup | ExamPageConcern::exam | ExamPageConcern::output, this, [this] { request(); });
}

QString ExamPreviewRenderer::previewKey(const AiExamGeneratorPageState &page) {
  const double fontScale = page.exam() ? page.exam()->fontScale : 0.0;
  return QStringLiteral("preview_") + page.gradeId() + QLatin1Char('_') + templateName(page.currentTemplate()) +
         QLatin1Char('_') + modeName(page.exportMode()) + QLatin1Char('_') + page.modelLetter() + QLatin1Char('_') +
         QString::number(fontScale, 'g', 12) + QLatin1Char('_') + QString::number(page.unitNumber()) +
         QLatin1Char('_') + QString::number(page.revision());
}

void ExamPreviewRenderer::setActive(bool active) {
  active_ = active;
  if (active_) request();
}

void ExamPreviewRenderer::request() {
  if (!active_ || !page_.isShown() || !page_.exam()) return;
  if (!rendering_ && previewKey(page_) == renderedKey_) return;
  gather_.start();
}

QCoro::Task<> ExamPreviewRenderer::renderUntilCurrent() {
  QPointer<ExamPreviewRenderer> self(this);
  rendering_ = true;
  emit renderingChanged(true);
  while (self && active_ && page_.isShown() && previewKey(page_) != renderedKey_) {
    const QString key = previewKey(page_);
    const exam_generator::PdfRendering result = co_await exam_generator::renderCurrentPdf(page_);
    if (!self) co_return;
    bytes_ = result.bytes;
    error_ = result.error;
    renderedKey_ = key;
    ++renderCount_;
    emit rendered();
  }
  if (!self) co_return;
  rendering_ = false;
  emit renderingChanged(false);
}

#include "moc_exam_preview_renderer.cpp"
