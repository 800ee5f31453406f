// The head of a block: the title bar with its number badge and marks pill, or the one-line
// header of a block that continues the question before it.
#include "exam_pdf/exam_block_elements.h"
#include "exam_pdf/exam_block_text_rules.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"

namespace exam_block_elements {

namespace {

pdf::BoxPtr continuationHeader(const ExamQuestionBlock &block, const BlockLook &look) {
  const QString bare = exam_block_rules::bareTitle(block.title);
  if (bare.trimmed().isEmpty()) return nullptr;
  const QString line =
      QStringLiteral("Question ") + QString::number(block.number) + QStringLiteral(" (Continued) — ") + bare;
  pdf::ContainerStyle strip;
  strip.padding = pdf::Edges::symmetric(8, 2.5);
  strip.margin.bottom = 2;
  strip.fill = look.softFill();
  strip.border.left = {.width = 2.5, .color = look.primary};
  strip.border.bottom = {.width = 0.7, .color = look.blackAndWhite ? QColor(Qt::black) : faded(look.primary, 0.25)};
  return pdf::container(examText(line, 13.6 * look.scale, look.ink(), true), strip);
}

pdf::BoxPtr badge(int number, const BlockLook &look) {
  pdf::ContainerStyle style;
  style.width = 24;
  style.height = 20;
  style.alignX = pdf::Align::center;
  style.alignY = pdf::Align::center;
  // A round badge is the ellipse its 24 x 20 box allows.
  style.radius = pdf::Corners::all(look.roundBadge ? 10 : 5);
  if (look.blackAndWhite) {
    style.fill = Qt::white;
    style.border = pdf::Border::all({.width = 1.2, .color = Qt::black});
  } else {
    style.fill = look.primary;
  }
  const QColor digits = look.blackAndWhite ? QColor(Qt::black) : QColor(Qt::white);
  return pdf::container(examText(QString::number(number), 13, digits, true,
                                 {.align = pdf::TextAlign::center, .direction = pdf::TextDirection::leftToRight}),
                        style);
}

pdf::BoxPtr marksPill(int marks, const BlockLook &look) {
  pdf::ContainerStyle style;
  style.padding = pdf::Edges::symmetric(8, 2.5);
  style.radius = pdf::Corners::all(6);
  style.border = pdf::Border::all({.width = 0.8, .color = look.primary});
  style.fill = look.blackAndWhite ? QColor(Qt::white) : look.primary;
  const QColor label = look.blackAndWhite ? look.primary : QColor(Qt::white);
  const QString text = QStringLiteral("[ ") + QString::number(marks) + QStringLiteral(" Marks ]");
  return pdf::container(examText(text, 12.2 * look.scale, label, true), style);
}

pdf::BoxPtr titleBar(const ExamQuestionBlock &block, const BlockLook &look) {
  QList<pdf::BoxPtr> cells{
      badge(block.number, look), pdf::gap(7),
      pdf::flex(examText(exam_block_rules::bareTitle(block.title), 15.2 * look.scale, look.ink(), true,
                         {.direction = pdf::TextDirection::leftToRight, .lineSpacing = 1.4}))};
  if (block.marks > 0) cells.append(marksPill(block.marks, look));
  pdf::ContainerStyle bar;
  bar.padding = pdf::Edges::symmetric(8, 3);
  bar.fill = look.juniorCard || look.blackAndWhite ? QColor(Qt::white) : look.lightBackground;
  if (look.blackAndWhite)
    bar.border.bottom = {.width = 1.2, .color = look.ink()};
  else
    bar.radius = pdf::Corners::all(6);
  pdf::BoxPtr head = pdf::container(pdf::row(cells, {.cross = pdf::Align::center}), bar);
  if (look.juniorCard || look.blackAndWhite) return head;

  pdf::ContainerStyle rule;
  rule.height = 0.8;
  rule.fill = faded(look.primary, 0.35);
  rule.margin = {0, 1.5, 0, 2.5};
  return pdf::column({head, pdf::container(nullptr, rule)});
}

}  // namespace

pdf::BoxPtr titleElement(const ExamQuestionBlock &block, const BlockLook &look) {
  return block.isContinuationBlock ? continuationHeader(block, look) : titleBar(block, look);
}

}  // namespace exam_block_elements
