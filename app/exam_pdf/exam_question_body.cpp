// The texts a block prints above or below its items: the word bank, the passage or
// dialogue, and the ruled lines of a writing question.
#include <algorithm>

#include "exam_pdf/exam_block_text_rules.h"
#include "exam_pdf/exam_pdf_fonts.h"
#include "exam_pdf/exam_pdf_template_engine.h"
#include "exam_pdf/exam_block_elements.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

namespace exam_block_elements {

namespace {

const QColor kPassageBorder(0xCF, 0xD8, 0xDC);
const QColor kPassageFill(0xFA, 0xFA, 0xFA);
const QColor kWritingRule(0xB0, 0xBE, 0xC5);

// A box centred in the block's width rather than stretched across it.
pdf::BoxPtr centredBox(pdf::BoxPtr content, pdf::ContainerStyle style) {
  pdf::ContainerStyle place;
  place.alignX = pdf::Align::center;
  return pdf::container(pdf::container(std::move(content), std::move(style)), place);
}

pdf::BoxPtr boxFillText(const QString &passage, const BlockLook &look) {
  const double spacing = std::clamp(2.6 + look.lineDelta + look.passageLineDelta, 0.2, 25.0);
  return pdf::padded(
      examText(passage, 14 * look.passageScale, Qt::black, false,
               {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight, .lineSpacing = spacing}),
      pdf::Edges::symmetric(6, 2.5));
}

pdf::BoxPtr dialogueLine(const QString &line, const BlockLook &look) {
  const double size = 13.8 * look.passageScale;
  const qsizetype colon = line.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    return pdf::richText({{line.left(colon + 1), ExamPdfFonts::style(size, look.ink(), true)},
                          {line.mid(colon + 1), ExamPdfFonts::style(size, Qt::black, false)}},
                         {.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight});
  }
  const bool arabic = ExamPdfTemplateEngine::containsArabic(line);
  return examText(line, size, Qt::black, false,
                  {.align = arabic ? pdf::TextAlign::right : pdf::TextAlign::left,
                   .direction = arabic ? pdf::TextDirection::rightToLeft : pdf::TextDirection::leftToRight});
}

pdf::BoxPtr dialogue(const QString &text, const BlockLook &look) {
  QList<pdf::BoxPtr> lines;
  for (const QString &raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    lines.append(pdf::padded(dialogueLine(line, look), {0, 1, 0, 1}));
  }
  const double vertical = std::clamp(look.passageLineDelta * 0.2 + 1, 0.5, 10.0);
  return pdf::padded(pdf::column(lines), pdf::Edges::symmetric(6, vertical));
}

pdf::BoxPtr framedPassage(const QString &passage, const BlockLook &look) {
  const bool isLong = passage.size() > exam_block_rules::longPassageLength;
  const double spacing = std::clamp((isLong ? 1.7 : 2.2) + look.lineDelta + look.passageLineDelta, 0.2, 25.0);
  auto body = examText(passage, (isLong ? 12.4 : 14) * look.passageScale, Qt::black, false,
                       {.align = isLong ? pdf::TextAlign::justify : pdf::TextAlign::left,
                        .direction = pdf::TextDirection::leftToRight,
                        .lineSpacing = spacing});
  pdf::ContainerStyle frame;
  frame.padding = isLong ? pdf::Edges::symmetric(8, 3.5) : pdf::Edges::symmetric(9, 4.5);
  frame.margin = {0, 1.5, 0, 1.5};
  frame.radius = pdf::Corners::all(6);
  frame.fill = look.blackAndWhite ? QColor(Qt::white) : kPassageFill;
  frame.border = pdf::Border::all({.width = 0.8, .color = look.blackAndWhite ? QColor(Qt::black) : kPassageBorder});
  return pdf::container(body, frame);
}

}  // namespace

pdf::BoxPtr wordBankElement(const ExamQuestionBlock &block, const BlockLook &look) {
  if (block.wordBank.isEmpty()) return nullptr;
  QStringList words;
  for (const QString &word : block.wordBank) words.append(ExamPdfTemplateEngine::safePdfText(word));
  pdf::ContainerStyle box;
  box.padding = pdf::Edges::symmetric(16, 4);
  box.radius = pdf::Corners::all(14);
  box.border = pdf::Border::all({.width = 0.9, .color = look.juniorCard ? look.accent : look.primary});
  box.fill = look.softFill();
  auto line =
      examText(words.join(QStringLiteral("    •    ")), 14.5 * look.scale, look.ink(), true,
               {.align = pdf::TextAlign::center, .direction = pdf::TextDirection::leftToRight, .lineSpacing = 1.5});
  return pdf::padded(centredBox(line, box), {0, 2, 0, 2});
}

pdf::BoxPtr passageElement(const ExamQuestionBlock &block, const BlockLook &look) {
  if (!block.passageOrDialogueText) return nullptr;
  const QString &passage = *block.passageOrDialogueText;
  pdf::BoxPtr body;
  if (!block.wordBank.isEmpty())
    body = boxFillText(passage, look);
  else if (exam_block_rules::bareTitle(block.title).toLower().contains(QStringLiteral("dialog")))
    body = dialogue(passage, look);
  else
    body = framedPassage(passage, look);
  return pdf::padded(body, {0, 2, 0, 0});
}

pdf::BoxPtr writingElement(const ExamQuestionBlock &block, const BlockLook &look) {
  if (block.writingLinesCount <= 0) return nullptr;
  QList<pdf::BoxPtr> rows;
  if (block.writingTopicHint) {
    pdf::ContainerStyle box;
    box.padding = pdf::Edges::symmetric(14, 3.5);
    box.radius = pdf::Corners::all(6);
    box.border = pdf::Border::all({.width = 0.8, .color = look.ink()});
    box.fill = look.softFill();
    auto hint =
        examText(*block.writingTopicHint, 14 * look.scale, look.ink(), true,
                 {.align = pdf::TextAlign::center, .direction = pdf::TextDirection::leftToRight, .lineSpacing = 1.5});
    rows.append(pdf::padded(centredBox(hint, box), {0, 0, 0, 4}));
  }
  pdf::ContainerStyle ruled;
  ruled.height = std::clamp(look.lineDelta * 2.5 + 22, 12.0, 36.0);
  ruled.border.bottom = {.width = 0.85, .color = kWritingRule};
  ruled.margin.bottom = 2;
  for (int i = 0; i < block.writingLinesCount; ++i) rows.append(pdf::container(nullptr, ruled));
  return pdf::padded(pdf::column(rows), {0, 3, 0, 0});
}

}  // namespace exam_block_elements
