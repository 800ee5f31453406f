// The exam pages' content: one element per block, laid out by its type.
#include "free_exam/free_exam_pdf_build.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/pdf_wrap.h"

using namespace free_exam_pdf;

namespace {

QString optionLabel(qsizetype index) {
  return index < 4 ? QString(QChar(char16_t(u'a' + index))) : QString::number(index + 1);
}

QString rightLabel(qsizetype index) {
  return index < 8 ? QString(QChar(char16_t(u'a' + index))) : QString::number(index + 1);
}

pdf::BoxPtr indented(pdf::BoxPtr child, qreal left, qreal top = 0, qreal bottom = 0) {
  return pdf::padded(std::move(child), {left, top, 0, bottom});
}

pdf::BoxPtr lineRule() {
  pdf::ContainerStyle style;
  style.fill = greyBD;
  style.height = 1;
  return pdf::container(nullptr, style);
}

struct BlockLayout {
  const FreeExamPdfBuild &b;

  pdf::BoxPtr sectionNote(const FreeExamBlock &block) const {
    QList<pdf::BoxPtr> lines{b.smartText(block.title, 10.5, true, b.primary)};
    if (!block.bodyText.trimmed().isEmpty()) lines << pdf::gap(0, 3) << b.smartText(block.bodyText.trimmed(), 9.8);
    pdf::ContainerStyle box;
    box.padding = pdf::Edges::all(8);
    box.margin = {0, 4, 0, 8};
    box.fill = b.soft;
    box.border = pdf::Border::all({.width = 0.8, .color = b.primary});
    box.radius = pdf::Corners::all(4);
    return pdf::container(pdf::column(lines), box);
  }

  pdf::BoxPtr titleBar(const FreeExamBlock &block, int number) const {
    QList<pdf::BoxPtr> titles{b.smartText(QStringLiteral("Q%1. ").arg(number) + block.title, 10.6, true, b.primary)};
    if (!block.instructionAr.trimmed().isEmpty())
      titles << pdf::gap(0, 1) << b.smartText(block.instructionAr.trimmed(), 8.6, false, grey61);
    QList<pdf::BoxPtr> row{pdf::flex(pdf::column(titles))};
    if (b.project.showMarks && block.marks > 0) {
      pdf::ContainerStyle badge;
      badge.padding = {6, 2, 6, 2};
      badge.margin.left = 8;
      badge.border = pdf::Border::all({.width = 0.7, .color = b.primary});
      badge.radius = pdf::Corners::all(4);
      row << pdf::container(b.smartText(QStringLiteral("(%1 M)").arg(block.marks), 8.6, true, b.primary), badge);
    }
    pdf::ContainerStyle bar;
    bar.padding = {6, 4, 6, 4};
    bar.fill = b.eco ? QColor(Qt::white) : b.soft;
    bar.border.bottom = {.width = 0.5, .color = b.eco ? QColor(Qt::black) : greyE0};
    bar.border.left = {.width = 3, .color = b.primary};
    return pdf::container(pdf::row(row, {.cross = pdf::Align::start}), bar);
  }

  pdf::BoxPtr picture(const QImage &image) const {
    pdf::ContainerStyle frame;
    frame.padding = pdf::Edges::all(3);
    frame.border = pdf::Border::all({.width = 0.7, .color = greyBD});
    frame.radius = pdf::Corners::all(4);
    frame.alignX = pdf::Align::center;
    return pdf::container(pdf::image(image, {.height = 115, .fit = pdf::ImageFit::contain}), frame);
  }

  pdf::BoxPtr wordBank(const QStringList &words) const {
    QList<pdf::BoxPtr> texts;
    for (const QString &word : words) texts << b.smartText(word, 9.8, true, b.primary);
    pdf::ContainerStyle box;
    box.padding = {10, 5, 10, 5};
    box.fill = b.eco ? QColor(Qt::white) : greyF5;
    box.border = pdf::Border::all({.width = 0.8, .color = b.primary});
    box.radius = pdf::Corners::all(4);
    return pdf::container(pdf::wrap(texts, {.lineAlign = pdf::Align::center, .spacing = 14, .runSpacing = 4}), box);
  }

  pdf::BoxPtr body(const FreeExamBlock &block) const {
    const QString text = block.bodyText.trimmed();
    const bool topic = block.type == FreeQuestionType::writing;
    pdf::BoxPtr printed = b.smartText(text, topic ? 10.6 : 9.9, topic);
    if (block.type != FreeQuestionType::comprehension) return printed;
    pdf::ContainerStyle box;
    box.padding = pdf::Edges::all(7);
    box.border = pdf::Border::all({.width = 0.7, .color = greyBD});
    box.radius = pdf::Corners::all(4);
    return pdf::container(printed, box);
  }

  void items(const FreeExamBlock &block, QList<pdf::BoxPtr> &parts) const {
    const bool answerLine =
        block.type == FreeQuestionType::comprehension || block.type == FreeQuestionType::imagePrompt;
    for (qsizetype j = 0; j < block.items.size(); ++j) {
      const FreeExamSubItem &item = block.items[j];
      QList<pdf::BoxPtr> row{pdf::flex(b.smartText(QStringLiteral("%1. ").arg(j + 1) + item.prompt, 9.8))};
      if (block.type == FreeQuestionType::trueFalse)
        row << pdf::gap(10) << b.smartText(QStringLiteral("(  T  /  F  )"), 9.4, true, b.primary);
      parts << pdf::row(row, {.cross = pdf::Align::start});
      if (!item.options.isEmpty()) {
        QList<pdf::BoxPtr> options;
        for (qsizetype k = 0; k < item.options.size(); ++k)
          options << b.smartText(optionLabel(k) + QStringLiteral(") ") + item.options[k], 9.4);
        parts << indented(pdf::wrap(options, {.spacing = 14, .runSpacing = 2}), 14, 2, 2);
      } else if (answerLine) {
        parts << indented(b.smartText(QString(112, QLatin1Char('.')), 9.2, false, grey9E), 14, 3);
      }
      parts << pdf::gap(0, 4);
    }
  }

  pdf::BoxPtr matchingTable(const FreeExamBlock &block) const {
    const pdf::TextStyle head = b.enStyle(9.6, true, b.primary);
    const pdf::TextStyle cell = b.enStyle(9.6);
    const pdf::ParagraphOptions centred{.align = pdf::TextAlign::center, .direction = pdf::TextDirection::leftToRight};
    const pdf::ParagraphOptions ltr{.align = pdf::TextAlign::left, .direction = pdf::TextDirection::leftToRight};
    QList<pdf::Table::Cells> rows{{pdf::text(QStringLiteral("Column (A)"), head, centred),
                                   pdf::text(QStringLiteral("Column (B)"), head, centred)}};
    const qsizetype count = std::max(block.items.size(), block.matchRightItems.size());
    for (qsizetype i = 0; i < count; ++i) {
      const QString left =
          i < block.items.size() ? QStringLiteral("%1. ").arg(i + 1) + block.items[i].prompt : QString();
      const QString right = i < block.matchRightItems.size()
                                ? QStringLiteral("(%1) ").arg(rightLabel(i)) + block.matchRightItems[i]
                                : QString();
      rows.append({pdf::text(left, cell, ltr), pdf::text(right, cell, ltr)});
    }
    pdf::TableStyle style;
    style.headerRows = 1;
    style.borderWidth = 0.6;
    style.borderColor = greyBD;
    style.cellPadding = {6, 4, 6, 4};
    style.headerFill = b.soft;
    style.cellAlignY = pdf::Align::start;
    return pdf::table(rows, style);
  }

  pdf::BoxPtr question(const FreeExamBlock &block, int number) const {
    QList<pdf::BoxPtr> parts{titleBar(block, number), pdf::gap(0, 5)};
    if (block.imageBase64)
      if (const auto image = decodeBase64Image(*block.imageBase64)) parts << picture(*image) << pdf::gap(0, 6);
    if (!block.wordBank.isEmpty()) parts << wordBank(block.wordBank) << pdf::gap(0, 6);
    if (!block.bodyText.trimmed().isEmpty()) parts << body(block) << pdf::gap(0, 6);
    if (block.type == FreeQuestionType::matching)
      parts << matchingTable(block);
    else if (block.type != FreeQuestionType::boxFill)
      items(block, parts);
    const bool ruled = block.type == FreeQuestionType::writing ||
                       (block.type == FreeQuestionType::imagePrompt && block.writingLines > 0);
    if (ruled)
      for (qint64 n = std::clamp<qint64>(block.writingLines, 1, 14); n > 0; --n) parts << pdf::gap(0, 12) << lineRule();
    parts << pdf::gap(0, 10);
    return pdf::column(parts);
  }
};

}  // namespace

QList<pdf::BoxPtr> FreeExamPdfBuild::buildQuestionWidgets() const {
  const BlockLayout layout{*this};
  QList<pdf::BoxPtr> out;
  int number = 0;
  for (const FreeExamBlock &block : project.blocks)
    out << (block.type == FreeQuestionType::sectionNote ? layout.sectionNote(block) : layout.question(block, ++number));
  return out;
}
