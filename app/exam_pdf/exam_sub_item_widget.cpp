// One numbered item of a block. Its prompt is tidied first (a rewrite note moves to the
// row's end, a bare bracketed word gets the dotted gap the student writes on, the item's own
// numbering goes), then it prints as a true/false statement or as a prompt with its options.
#include <algorithm>
#include <optional>

#include "exam_pdf/exam_block_text_rules.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_block_elements.h"
#include "platform/core/ecma_regex.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

namespace {

using exam_block_elements::examText;

const QColor kAnswerRule(0x75, 0x75, 0x75);
const QString kWriteOnDots = QStringLiteral("..................");

bool mayTakeInlineBlank(const ExamSubItem &item, const QString &prompt) {
  static const QRegularExpression instruction =
      text::ecmaRegex(QStringLiteral(R"(^(?:which|choose|answer|read)\b)"), QStringLiteral("i"));
  static const QRegularExpression existingGap = text::ecmaRegex(QStringLiteral(R"((?:[\.\s]{4,}|_{2,}))"));
  return !item.hasAnswerLine && item.options.isEmpty() && !item.isTrueFalse &&
         !prompt.toLower().contains(QStringLiteral("rewrite:")) && !instruction.match(prompt).hasMatch() &&
         !existingGap.match(prompt).hasMatch();
}

// "He (play) football." becomes "He .................. ( play ) football.".
QString withInlineBlank(const QString &prompt) {
  static const QRegularExpression bracketWords =
      text::ecmaRegex(QStringLiteral(R"([\(\[]\s*([a-zA-Z]{2,}(?:\s+[a-zA-Z]+)*)\s*[\)\]])"));
  const QRegularExpressionMatch m = bracketWords.match(prompt);
  if (!m.hasMatch()) return prompt;
  QString result = prompt;
  result.replace(m.capturedStart(), m.capturedLength(),
                 kWriteOnDots + QStringLiteral(" ( ") + m.captured(1).trimmed() + QStringLiteral(" )"));
  return result;
}

QString withoutNumbering(const QString &prompt) {
  static const QRegularExpression numbering =
      text::ecmaRegex(QStringLiteral(R"(^(?:Q\d+[:\.]\s*|\(?\d+\)?[\.\)]\s*|[a-dA-D][\.\)]\s*))"));
  QString result = prompt;
  const QRegularExpressionMatch m = numbering.match(result);
  if (m.hasMatch()) result.remove(0, m.capturedLength());
  return result.trimmed();
}

}  // namespace

pdf::BoxPtr ExamQuestionRenderer::buildSubItemWidget(const ExamSubItem &item, const QColor &primary, bool blackAndWhite,
                                                     bool forceTwoPerRow, bool blockHasTrueFalseItems,
                                                     bool isTrueFalseBlock, double scale, double lineDelta,
                                                     int itemNumber) {
  const QColor ink = blackAndWhite ? QColor(Qt::black) : primary;
  const double promptSize = 14 * scale;
  const double promptSpacing = std::clamp(lineDelta + 1.5, 0.2, 20.0);

  const auto buildNaturalPromptLine = [&](const QString &line,
                                          const std::optional<QString> &leadingNumber) -> pdf::BoxPtr {
    if (ExamPdfTemplateEngine::containsArabic(line)) {
      auto body = examText(
          line, promptSize, Qt::black, false,
          {.align = pdf::TextAlign::right, .direction = pdf::TextDirection::rightToLeft, .lineSpacing = promptSpacing});
      if (!leadingNumber) return body;
      return pdf::row({examText(*leadingNumber, promptSize, ink, true), pdf::gap(6), pdf::flex(body)},
                      {.cross = pdf::Align::start});
    }
    static const QRegularExpression bracketed = text::ecmaRegex(QStringLiteral(R"((\([^\)]+\)|\[[^\]]+\]))"));
    const pdf::TextStyle plain = ExamPdfFonts::style(promptSize, Qt::black, false);
    const pdf::TextStyle marked = ExamPdfFonts::style(promptSize, ink, true);
    QList<pdf::TextSpan> spans;
    if (leadingNumber) spans.append({*leadingNumber + QLatin1Char(' '), marked});
    qsizetype at = 0;
    for (auto it = bracketed.globalMatch(line); it.hasNext();) {
      const QRegularExpressionMatch m = it.next();
      if (m.capturedStart() > at) spans.append({line.mid(at, m.capturedStart() - at), plain});
      spans.append({m.captured(), marked});
      at = m.capturedEnd();
    }
    if (at < line.size()) spans.append({line.mid(at), plain});
    return pdf::richText(
        spans,
        {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight, .lineSpacing = promptSpacing});
  };

  QString prompt = item.text.trimmed();
  const std::optional<exam_block_rules::BracketHint> hint = exam_block_rules::bracketHint(item);
  if (hint)
    prompt = hint->before;
  else if (mayTakeInlineBlank(item, prompt))
    prompt = withInlineBlank(prompt);
  prompt = withoutNumbering(prompt);
  const QString number = QString::number(itemNumber) + QLatin1Char('.');
  const pdf::Edges itemPadding = pdf::Edges::symmetric(3, 1.5);

  if (exam_block_rules::itemIsTrueFalse(item, blockHasTrueFalseItems, isTrueFalseBlock)) {
    pdf::ContainerStyle answerBox;
    answerBox.width = 26;
    answerBox.height = 20;
    answerBox.fill = Qt::white;
    answerBox.border = pdf::Border::all({.width = 1.1, .color = ink});
    answerBox.radius = pdf::Corners::all(3);
    return pdf::padded(
        pdf::row({pdf::flex(buildNaturalPromptLine(prompt, number)), pdf::gap(10), pdf::container(nullptr, answerBox)},
                 {.cross = pdf::Align::center}),
        itemPadding);
  }

  const QStringList lines = prompt.split(QLatin1Char('\n'));
  QList<pdf::BoxPtr> promptLines;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    pdf::BoxPtr line = buildNaturalPromptLine(lines[i].trimmed(), i == 0 ? std::optional(number) : std::nullopt);
    promptLines.append(lines.size() > 1 ? pdf::padded(line, {0, 0, 0, 1.5}) : line);
  }
  pdf::BoxPtr promptRow = pdf::column(promptLines);
  if (hint) {
    const bool arabicHint = ExamPdfTemplateEngine::containsArabic(hint->hint);
    promptRow = pdf::row(
        {pdf::flex(promptRow), pdf::gap(8),
         examText(hint->hint, 13.6 * scale, ink, true,
                  {.direction = arabicHint ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight})},
        {.cross = pdf::Align::start});
  }
  QList<pdf::BoxPtr> stacked{promptRow};

  const bool answerLine = hint || (item.hasAnswerLine && !exam_block_rules::hasBlank(prompt));
  if (answerLine && item.options.isEmpty()) {
    pdf::ContainerStyle rule;
    rule.height = 13.5 * scale;
    rule.border.bottom = {.width = 0.85, .color = kAnswerRule, .dash = 3, .dashGap = 3};
    stacked.append(pdf::padded(
        pdf::row({examText(QStringLiteral("Ans: "), 13 * scale, ink, true), pdf::flex(pdf::container(nullptr, rule))},
                 {.cross = pdf::Align::end}),
        {10, 1, 0, 0}));
  }

  if (!item.options.isEmpty()) {
    using exam_block_rules::OptionLayout;
    const OptionLayout layout = exam_block_rules::optionLayout(item.options, forceTwoPerRow);
    const auto option = [&](const QString &text) {
      return buildFormattedOptionRow(text, blackAndWhite, primary, scale, lineDelta);
    };
    QList<pdf::BoxPtr> rows;
    pdf::Edges indent{14, 0, 0, 0};
    if (layout == OptionLayout::onePerLine) {
      for (const QString &text : item.options) rows.append(pdf::padded(option(text), {0, 0, 0, 2}));
      indent = {12, 0, 6, 0};
    } else if (layout == OptionLayout::twoPerRow) {
      for (qsizetype i = 0; i < item.options.size(); i += 2) {
        pdf::BoxPtr second = i + 1 < item.options.size() ? option(item.options[i + 1]) : pdf::gap(0);
        rows.append(pdf::row({pdf::flex(option(item.options[i])), pdf::flex(second)},
                             {.cross = pdf::Align::start, .spacing = 8}));
      }
    } else {
      QList<pdf::BoxPtr> cells;
      for (const QString &text : item.options) cells.append(pdf::flex(option(text)));
      rows.append(pdf::row(cells, {.cross = pdf::Align::start, .spacing = 6}));
    }
    const qreal between = layout == OptionLayout::twoPerRow ? 2.5 : 0;
    stacked.append(pdf::padded(pdf::padded(pdf::column(rows, {.spacing = between}), indent), {0, 2, 0, 0}));
  }
  return pdf::padded(pdf::column(stacked), itemPadding);
}
