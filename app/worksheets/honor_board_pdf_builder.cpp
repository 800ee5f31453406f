#include "worksheets/honor_board_pdf_builder.h"

#include <utility>

#include "platform/pdf/pdf_branding_assets.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_image.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "worksheets/worksheet_pdf_text.h"

namespace {

using pdf::BoxPtr;
using Theme = CertificateThemeStyleX;

constexpr int kPodium = 3;

QString orDash(const QString &text) {
  const QString c = SharedPdfFonts::clean(text);
  return c.isEmpty() ? QStringLiteral("-") : c;
}

BoxPtr pictureTile(const QImage &picture, qreal side, qreal border, const QColor &color, qreal radius) {
  pdf::ContainerStyle crop;
  crop.clip = true;
  crop.radius = pdf::Corners::all(radius - 1);
  pdf::ContainerStyle frame;
  frame.width = side;
  frame.height = side;
  frame.border = pdf::Border::all({.width = border, .color = color});
  frame.radius = pdf::Corners::all(radius);
  return pdf::container(
      pdf::container(pdf::image(picture, {.width = side, .height = side, .fit = pdf::ImageFit::cover}), crop), frame);
}

class HonorBoard {
 public:
  HonorBoard(HonorBoardConfig config, PdfFontSet fonts, std::optional<QImage> icon, std::optional<QImage> photo)
      : c_(std::move(config)), icon_(std::move(icon)), photo_(std::move(photo)) {
    text_.fonts = std::move(fonts);
    text_.defaultAlign = pdf::TextAlign::center;
    ink_ = c_.theme == CertificateThemeStyle::inkSaverBw;
    primary_ = Theme::pdfPrimary(c_.theme);
    gold_ = Theme::pdfGold(c_.theme);
    soft_ = Theme::pdfSoftBg(c_.theme);
    inkText_ = pick(QColor(0x10243D), Qt::black);
    muted_ = pick(QColor(0x6E7B8C), QColor(0x616161));
    line_ = pick(QColor(0xDCE5EF), QColor(0xBDBDBD));
    green_ = pick(QColor(0x178253), Qt::black);
    institution_ = SharedPdfFonts::clean(c_.institution);
    if (institution_.isEmpty()) institution_ = QStringLiteral("Tarnavelo");
  }

  static pdf::Document document(const std::shared_ptr<const HonorBoard> &self) {
    pdf::Document doc(pdf::PageFormat::a4Portrait(), {22, 18, 22, 20});
    doc.setInfo({SharedPdfFonts::clean(self->c_.boardTitle), SharedPdfFonts::clean(self->c_.teacherName),
                 QStringLiteral("Tarnavelo")});
    doc.setHeader([self](int page, int count) { return page == 1 ? BoxPtr() : self->runningHeader(page, count); });
    doc.setFooter([self](int page, int count) { return self->footer(page, count); });
    for (const BoxPtr &part : self->body()) doc.add(part);
    return doc;
  }

 private:
  QColor pick(const QColor &coloured, const QColor &inkSaver) const { return ink_ ? inkSaver : coloured; }

  std::shared_ptr<pdf::RichText> smart(const QString &text, qreal size, const QColor &color, bool bold = false,
                                       std::optional<pdf::TextAlign> align = std::nullopt) const {
    return text_.smart(text, size, color, bold, align);
  }

  BoxPtr runningHeader(int page, int pages) const {
    return SharedPdfFonts::runningHeader(text_.fonts, page, pages, primary_,
                                         c_.boardTitle + QString::fromUtf8(" — ") + c_.gradeOrExam);
  }

  BoxPtr footer(int page, int pages) const {
    pdf::ContainerStyle rule;
    rule.border.top = {.width = 0.8, .color = line_};
    rule.padding.top = 5;
    rule.margin.top = 6;
    return pdf::container(
        pdf::row({text_.english(QStringLiteral("PAGE %1 / %2").arg(page).arg(pages), 8.2, primary_, true),
                  smart(QStringLiteral(u"تم إنشاء لوحة الشرف عبر ") + institution_ + QString::fromUtf8("  •  ") +
                            c_.dateText,
                        8.2, muted_)},
                 {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
        rule);
  }

  BoxPtr banner() const {
    const QColor onBand = pick(Qt::white, Qt::black);
    QList<BoxPtr> left;
    if (icon_) left << pictureTile(*icon_, 36, 1, gold_, 8) << pdf::gap(9);
    left << pdf::column({text_.english(QStringLiteral("TARNAVELO"), 10.5, onBand, true),
                         smart(institution_, 8.8, pick(gold_, Qt::black), true, pdf::TextAlign::left)},
                        {.cross = pdf::Align::start});
    const BoxPtr centre = pdf::column({smart(c_.boardTitle, 17.5, onBand, true), pdf::gap(0, 2),
                                       smart(c_.gradeOrExam, 9.8, pick(QColor(0xF5D665), QColor(0x424242)), true)});
    QList<BoxPtr> right = {
        pdf::column({smart(c_.teacherName, 10, onBand, true, pdf::TextAlign::right),
                     smart(c_.dateText, 8, pick(QColor(0xDDE9F7), muted_), false, pdf::TextAlign::right)},
                    {.cross = pdf::Align::end})};
    if (photo_) right << pdf::gap(8) << pictureTile(*photo_, 38, 1.2, gold_, 9);
    pdf::ContainerStyle inside;
    inside.padding = pdf::Edges::symmetric(16, 12);
    pdf::ContainerStyle strip;
    strip.height = 3;
    strip.fill = gold_;
    strip.radius = {0, 0, 10, 10};
    pdf::ContainerStyle block;
    block.radius = pdf::Corners::all(10);
    block.clip = true;
    block.border = pdf::Border::all({.width = 1.4, .color = pick(primary_, Qt::black)});
    if (ink_) {
      block.fill = QColor(Qt::white);
    } else {
      block.fill = primary_;
      block.gradient =
          pdf::Gradient{pdf::Gradient::Direction::leftToRight, {{0, Theme::pdfPrimaryDark(c_.theme)}, {1, primary_}}};
    }
    return pdf::container(pdf::column({pdf::container(pdf::row({pdf::row(left, {.cross = pdf::Align::center}),
                                                                pdf::gap(10), pdf::flex(centre), pdf::gap(10),
                                                                pdf::row(right, {.cross = pdf::Align::center})},
                                                               {.cross = pdf::Align::center}),
                                                      inside),
                                       pdf::container(nullptr, strip)}),
                          block);
  }

  BoxPtr summaryBox(bool highlighted, const QString &label, const QString &value, const QColor &color) const {
    pdf::ContainerStyle style;
    style.padding = pdf::Edges::symmetric(10, 7);
    style.radius = pdf::Corners::all(9);
    const bool gilded = highlighted && !ink_;
    style.fill = gilded ? QColor(0xFFF8E5) : soft_;
    style.border = pdf::Border::all({.width = 1, .color = gilded ? QColor(0xE8CF73) : line_});
    return pdf::container(pdf::column({smart(label, 8, muted_, true), pdf::gap(0, 3), smart(value, 11.2, color, true)}),
                          style);
  }

  BoxPtr summary() const {
    const HonorBoardEntry *first = c_.entries.isEmpty() ? nullptr : &c_.entries.constFirst();
    const QString top =
        first && !SharedPdfFonts::clean(first->scoreText).isEmpty() ? first->scoreText : QStringLiteral(u"امتياز");
    return pdf::padded(pdf::row({pdf::flex(summaryBox(false, QStringLiteral(u"عدد المكرمين"),
                                                      QString::number(c_.entries.size()), inkText_)),
                                 pdf::gap(8),
                                 pdf::flex(summaryBox(true, QStringLiteral(u"المركز الأول"),
                                                      first ? first->name : QString::fromUtf8("—"), primary_)),
                                 pdf::gap(8), pdf::flex(summaryBox(false, QStringLiteral(u"أعلى نتيجة"), top, green_))},
                                {.cross = pdf::Align::stretch}),
                       {0, 10, 0, 0});
  }

  BoxPtr podiumCard(const HonorBoardEntry &entry) const {
    const bool first = entry.rank == 1;
    pdf::ContainerStyle chip;
    chip.padding = pdf::Edges::symmetric(10, 3);
    chip.radius = pdf::Corners::all(10);
    QColor chipText = Qt::white;
    if (ink_) {
      chip.fill = QColor(Qt::white);
      chip.border = pdf::Border::all({.width = 0.8, .color = Qt::black});
      chipText = Qt::black;
    } else if (first) {
      chip.fill = gold_;
      chipText = inkText_;
    } else {
      chip.fill = primary_;
    }
    QList<BoxPtr> lines = {
        pdf::container(smart(QStringLiteral(u"المركز #") + QString::number(entry.rank), 8.8, chipText, true), chip),
        pdf::gap(0, 6), smart(entry.name, 11.8, inkText_, true)};
    if (!SharedPdfFonts::clean(entry.scoreText).isEmpty())
      lines << pdf::gap(0, 3) << smart(entry.scoreText, 9.2, green_, true);
    if (!SharedPdfFonts::clean(entry.gradeLabel).isEmpty())
      lines << pdf::gap(0, 2) << smart(entry.gradeLabel, 8.6, pick(QColor(0x8A6812), QColor(0x424242)), true);
    pdf::ContainerStyle card;
    card.margin = pdf::Edges::symmetric(4, 0);
    card.padding = pdf::Edges::symmetric(8, 10);
    card.radius = pdf::Corners::all(10);
    card.fill = first && !ink_ ? QColor(0xFFF8E5) : soft_;
    card.border =
        first ? pdf::Border::all({.width = 1.6, .color = gold_}) : pdf::Border::all({.width = 1, .color = line_});
    return pdf::container(pdf::column(lines, {.cross = pdf::Align::center}), card);
  }

  BoxPtr podium() const {
    QList<BoxPtr> cards;
    for (const HonorBoardEntry &entry : c_.entries.mid(0, kPodium)) cards << pdf::flex(podiumCard(entry));
    return pdf::padded(pdf::row(cards, {.cross = pdf::Align::end}), {0, 11, 0, 11});
  }

  BoxPtr cellText(const QString &text, const QColor &color, bool bold, pdf::TextAlign align) const {
    return pdf::padded(smart(orDash(text), 9.2, color, bold, align), pdf::Edges::all(6));
  }

  BoxPtr rankedTable() const {
    const QColor headingText = pick(QColor(0x506079), Qt::black);
    const auto heading = [&](const QString &label) {
      return pdf::padded(smart(label, 9.2, headingText, true), pdf::Edges::symmetric(6, 7));
    };
    QList<pdf::Table::Cells> rows = {{heading(QStringLiteral(u"التقدير")), heading(QStringLiteral(u"الدرجة / الأداء")),
                                      heading(QStringLiteral(u"اسم الطالب")), heading(QStringLiteral(u"المركز"))}};
    const QColor tableGold = pick(QColor(0x8A6812), Qt::black);
    for (const HonorBoardEntry &entry : c_.entries) {
      const QColor rankColour = ink_ ? QColor(Qt::black) : entry.rank <= 3 ? tableGold : primary_;
      rows << pdf::Table::Cells{
          cellText(entry.gradeLabel, tableGold, false, pdf::TextAlign::center),
          cellText(entry.scoreText, green_, true, pdf::TextAlign::center),
          cellText(entry.name, inkText_, true, pdf::TextAlign::right),
          cellText(QStringLiteral("#") + QString::number(entry.rank), rankColour, true, pdf::TextAlign::center)};
    }
    pdf::TableStyle style{.columns = {{2.1}, {2.6}, {4.2}, {1.1}},
                          .headerRows = 1,
                          .borderWidth = 0.8,
                          .borderColor = line_,
                          .cellPadding = {},
                          .headerFill = pick(QColor(0xEEF3F9), QColor(0xEEEEEE))};
    if (!ink_)
      style.rowFill = [](int row) { return row % 2 == 1 ? std::optional<QColor>(QColor(0xFBFCFE)) : std::nullopt; };
    return pdf::table(rows, style);
  }

  QList<BoxPtr> body() const {
    QList<BoxPtr> parts = {banner(), summary()};
    if (c_.entries.isEmpty()) return parts;
    parts << podium() << rankedTable();
    return parts;
  }

  HonorBoardConfig c_;
  std::optional<QImage> icon_, photo_;
  WorksheetPdfText text_;
  bool ink_ = false;
  QColor primary_, gold_, soft_, inkText_, muted_, line_, green_;
  QString institution_;
};

}  // namespace

QCoro::Task<QByteArray> HonorBoardPdfBuilder::buildPdfBytes(HonorBoardConfig config) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  std::optional<QImage> icon = co_await PdfBrandingAssets::loadAppIcon();
  std::optional<QImage> photo = co_await PdfBrandingAssets::loadTeacherPhoto(config.teacherPhoto);
  auto board = std::make_shared<const HonorBoard>(std::move(config), fonts, std::move(icon), std::move(photo));
  co_return co_await pdf::bytesOffThread(
      [board] {
        pdf::Document doc = HonorBoard::document(board);
        return doc.toPdf();
      },
      {});
}
