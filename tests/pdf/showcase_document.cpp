#include "showcase_document.h"

#include <QImage>
#include <QPainter>
#include <numbers>

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_effects.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"
#include "platform/pdf/pdf_table.h"

namespace showcase {

namespace {

const QColor kNavy(0x07, 0x1C, 0x3C);
const QColor kAccent(0x15, 0x65, 0xC0);

QImage sampleImage() {
  QImage image(120, 80, QImage::Format_RGB32);
  image.fill(QColor(0xFF, 0xF3, 0xE0));
  QPainter p(&image);
  p.setBrush(QColor(0xE6, 0x51, 0x00));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QRectF(35, 15, 50, 50));
  return image;
}

pdf::BoxPtr cell(const PdfFontSet &fonts, const QString &text, bool bold = false) {
  return SharedPdfFonts::smartText(fonts, text, 10, std::nullopt, bold);
}

pdf::BoxPtr boxes(const PdfFontSet &fonts) {
  pdf::ContainerStyle rounded;
  rounded.padding = pdf::Edges::all(10);
  rounded.fill = QColor(0xE3, 0xF2, 0xFD);
  rounded.border = pdf::Border::all({.width = 1, .color = kAccent});
  rounded.radius = pdf::Corners::all(10);
  pdf::ContainerStyle dashed;
  dashed.padding = pdf::Edges::all(10);
  dashed.border = pdf::Border::all({.width = 1.5, .color = QColor(0xE6, 0x51, 0x00), .dash = 6, .dashGap = 4});
  dashed.radius = pdf::Corners::all(14);
  pdf::ContainerStyle gradient;
  gradient.padding = pdf::Edges::all(10);
  gradient.gradient = pdf::Gradient{pdf::Gradient::Direction::leftToRight, {{0, kNavy}, {1, kAccent}}};
  gradient.radius = {12, 0, 12, 0};
  return pdf::row(
      {pdf::flex(
           pdf::container(SharedPdfFonts::smartText(fonts, QString::fromUtf8(u8"صندوق بحواف مستديرة"), 11), rounded)),
       pdf::flex(pdf::container(SharedPdfFonts::smartText(fonts, QStringLiteral("A dashed frame"), 11), dashed)),
       pdf::flex(pdf::container(
           SharedPdfFonts::smartText(fonts, QStringLiteral("Gradient"), 11, std::nullopt, true, Qt::white), gradient))},
      {.cross = pdf::Align::stretch, .spacing = 8});
}

pdf::BoxPtr qrAndImage(const PdfFontSet &fonts) {
  auto caption = SharedPdfFonts::rtlLabelLtrValue(fonts, QString::fromUtf8(u8"رمز التحقق:"), kNavy, kAccent,
                                                  QStringLiteral("CERT-2026-0042"), 11);
  return pdf::row({pdf::qrCode(kQrText, {.size = 110}),
                   pdf::flex(pdf::column({caption, pdf::gap(0, 6),
                                          pdf::text(QStringLiteral("Justified English paragraph: the toolkit breaks "
                                                                   "long text into lines and spreads each full line "
                                                                   "to both edges of its box."),
                                                    SharedPdfFonts::enStyle(fonts, Qt::black, 10),
                                                    {.align = pdf::TextAlign::justify, .lineSpacing = 2})},
                                         {.spacing = 4})),
                   pdf::image(sampleImage(), {.width = 90, .fit = pdf::ImageFit::contain})},
                  {.cross = pdf::Align::center, .spacing = 12});
}

std::shared_ptr<pdf::Table> longTable(const PdfFontSet &fonts, int rows) {
  QList<pdf::Table::Cells> cells;
  cells.append({cell(fonts, QStringLiteral("#"), true), cell(fonts, kHeaderCell, true),
                cell(fonts, QString::fromUtf8(u8"الدرجة"), true), cell(fonts, QStringLiteral("Note"), true)});
  for (int i = 1; i <= rows; ++i) {
    cells.append({cell(fonts, QString::number(i)),
                  cell(fonts, i == 1 ? kMixedCell : QStringLiteral("Student %1").arg(i)),
                  cell(fonts, QString::number(50 + (i * 7) % 50)),
                  cell(fonts, i % 3 == 0 ? QString::fromUtf8(u8"ممتاز جداً") : QStringLiteral("Good progress"))});
  }
  pdf::TableStyle style;
  style.columns = {{.width = 36}, {.flex = 3}, {.flex = 1.5}, {.flex = 2}};
  style.headerRows = 1;
  style.borderColor = QColor(0x90, 0xA4, 0xAE);
  style.headerFill = QColor(0xEC, 0xEF, 0xF1);
  return pdf::table(cells, style);
}

}  // namespace

std::unique_ptr<pdf::Document> build(const PdfFontSet &fonts, int tableRows) {
  auto doc = std::make_unique<pdf::Document>(pdf::PageFormat::a4Portrait(), pdf::Edges{26, 22, 26, 24});
  doc->setInfo({QStringLiteral("Showcase"), QStringLiteral("Tarnavelo tests"), QStringLiteral("Tarnavelo")});
  doc->setSpacing(8);
  doc->setHeader([fonts](int page, int count) {
    return SharedPdfFonts::runningHeader(fonts, page, count, kNavy,
                                         QString::fromUtf8(u8"ورقة مراجعة — Revision sheet"));
  });
  doc->setFooter([fonts](int page, int count) {
    return pdf::text(QStringLiteral("%1 / %2").arg(page).arg(count), SharedPdfFonts::enStyle(fonts, Qt::gray, 9),
                     {.align = pdf::TextAlign::center});
  });
  doc->setBackground([fonts](int, int) {
    auto mark = pdf::text(kWatermark, SharedPdfFonts::enStyle(fonts, kAccent, 64, true));
    pdf::ContainerStyle centred;
    centred.alignX = pdf::Align::center;
    centred.alignY = pdf::Align::center;
    return pdf::container(pdf::opacity(pdf::rotated(mark, -std::numbers::pi / 5), 0.08), centred);
  });
  doc->add(SharedPdfFonts::smartText(fonts, kMixedLine, 18, pdf::TextAlign::center, true, kNavy));
  doc->add(SharedPdfFonts::sectionAccentBar(fonts, kAccent, QColor(0xF5, 0xF9, 0xFF), QString::fromUtf8(u8"الأشكال"),
                                            QStringLiteral("Shapes"), QStringLiteral("NEW")));
  doc->add(boxes(fonts));
  doc->add(qrAndImage(fonts));
  doc->add(SharedPdfFonts::sectionAccentBar(fonts, kAccent, QColor(0xF5, 0xF9, 0xFF), QString::fromUtf8(u8"النتائج"),
                                            QStringLiteral("Results")));
  doc->add(longTable(fonts, tableRows));
  return doc;
}

}  // namespace showcase
