#include "exam_generator/exam_pdf_output.h"

#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"

namespace exam_generator {

ExamDocumentContent _currentDocumentContent(AiExamGeneratorPageState &page) {
  const QString letter = page._modelLetter;
  return page._state->toExamDocumentContent(page._isModelB(),
                                            letter == QLatin1String("A") ? std::nullopt : std::optional(letter));
}

QCoro::Task<QByteArray> _generateCurrentPdfBytes(AiExamGeneratorPageState &page) {
  co_await ExamPdfFonts::ensureFontsLoaded();
  // Everything the engine needs is taken before it runs, so a later edit cannot reach it.
  ExamDocumentContent content = _currentDocumentContent(page);
  const ExamPdfExportMode mode = page._exportMode;
  const ExamTemplateType templateType = page._currentTemplate;
  co_return co_await ExamPdfTemplateEngine::generateExamPdfBytes(std::move(content), mode, templateType);
}

QList<ExamDocumentContent> _fourModelContents(const AiExamGeneratorPageState &page) {
  QList<ExamDocumentContent> contents;
  for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}) {
    EditableExamState model = *page._state;
    if (letter != page._modelLetter) model.applyModelLetter(letter);
    contents.append(model.toExamDocumentContent(false, letter));
  }
  return contents;
}

}  // namespace exam_generator
