// One option of an item: its letter label in bold ink and its text, laid out right to left
// when the option is Arabic.
#include <algorithm>

#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_block_elements.h"
#include "platform/core/ecma_regex.h"
#include "platform/pdf/pdf_flex.h"

pdf::BoxPtr ExamQuestionRenderer::buildFormattedOptionRow(const QString &option, bool blackAndWhite,
                                                          const QColor &primary, double scale, double lineDelta) {
  using exam_block_elements::examText;
  static const QRegularExpression labelled = text::ecmaRegex(QStringLiteral(R"(^(\(?[a-eA-E][\)\.\-])\s*(.*)$)"));
  static const QRegularExpression notALetter = text::ecmaRegex(QStringLiteral("[^a-eA-E]"));

  const QString trimmed = option.trimmed();
  if (trimmed.isEmpty()) return pdf::gap(0);
  const QColor ink = blackAndWhite ? QColor(Qt::black) : primary;
  const double size = 13.5 * scale;
  const double spacing = std::clamp(lineDelta + 1.5, 0.2, 20.0);
  const bool arabic = ExamPdfTemplateEngine::containsArabic(trimmed);
  const auto body = [&](const QString &text) {
    return examText(text, size, Qt::black, false,
                    {.align = arabic ? pdf::TextAlign::right : pdf::TextAlign::left,
                     .direction = arabic ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight,
                     .lineSpacing = spacing});
  };

  const QRegularExpressionMatch m = labelled.match(trimmed);
  if (!m.hasMatch()) return body(trimmed);
  const QString label = m.captured(1).remove(notALetter);
  const QString text = m.captured(2).trimmed();
  if (arabic)
    return pdf::row({pdf::flex(body(text)), pdf::gap(6), examText(label + QStringLiteral(" -"), size, ink, true)},
                    {.cross = pdf::Align::start});
  return pdf::row({examText(label + QStringLiteral(") "), size, ink, true), pdf::flex(body(text))},
                  {.cross = pdf::Align::start});
}
