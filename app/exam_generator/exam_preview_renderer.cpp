#include "exam_generator/exam_preview_renderer.h"

#include <QCoroFuture>
#include <QPointer>
#include <QtConcurrent>

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/exam_pdf_output.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "platform/detached_task.h"
#include "platform/log.h"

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
    case ExamPdfExportMode::modelAnswerOnly: return QStringLiteral("modelAnswerOnly");
    case ExamPdfExportMode::fullPackage: return QStringLiteral("fullPackage");
    case ExamPdfExportMode::examOnly: break;
  }
  return QStringLiteral("examOnly");
}

struct Rendering {
  QByteArray bytes;
  QString error;
};

Rendering renderOffThread(ExamDocumentContent content, ExamPdfExportMode mode, ExamTemplateType templateType) {
  try {
    Rendering out{QCoro::waitFor(ExamPdfTemplateEngine::generateExamPdfBytes(std::move(content), mode, templateType)),
                  {}};
    if (out.bytes.isEmpty()) out.error = QStringLiteral("the PDF could not be made");
    return out;
  } catch (...) {
    return {{}, logging::describe(std::current_exception())};
  }
}
}  // namespace

ExamPreviewRenderer::ExamPreviewRenderer(AiExamGeneratorPageState &page, QObject *parent)
    : QObject(parent), page_(page) {
  gather_.setSingleShot(true);
  gather_.setInterval(kGatherMs);
  connect(&gather_, &QTimer::timeout, this, [this] {
    if (!rendering_) runDetached(renderUntilCurrent());
  });
  connect(&page_, &AiExamGeneratorPageState::changed, this, &ExamPreviewRenderer::request);
}

QString ExamPreviewRenderer::previewKey(const AiExamGeneratorPageState &page) {
  const double fontScale = page._state ? page._state->fontScale : 0.0;
  return QStringLiteral("preview_") + page._gradeId + QLatin1Char('_') + templateName(page._currentTemplate) +
         QLatin1Char('_') + modeName(page._exportMode) + QLatin1Char('_') + page._modelLetter + QLatin1Char('_') +
         QString::number(fontScale, 'g', 12) + QLatin1Char('_') + QString::number(page._unitNumber) +
         QLatin1Char('_') + QString::number(page._revision);
}

void ExamPreviewRenderer::setActive(bool active) {
  active_ = active;
  if (active_) request();
}

void ExamPreviewRenderer::request() {
  if (!active_ || !page_.isShown() || !page_._state) return;
  if (!rendering_ && previewKey(page_) == renderedKey_) return;
  gather_.start();
}

QCoro::Task<> ExamPreviewRenderer::renderUntilCurrent() {
  QPointer<ExamPreviewRenderer> self(this);
  rendering_ = true;
  emit renderingChanged(true);
  co_await ExamPdfFonts::ensureFontsLoaded();  // loaded here once, so the worker only reads them
  while (self && active_ && page_.isShown() && previewKey(page_) != renderedKey_) {
    const QString key = previewKey(page_);
    // The document is taken on the UI thread; the worker gets a copy that no edit can reach.
    ExamDocumentContent content = exam_generator::_currentDocumentContent(page_);
    const Rendering result = co_await QtConcurrent::run(renderOffThread, std::move(content), page_._exportMode,
                                                        page_._currentTemplate);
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
