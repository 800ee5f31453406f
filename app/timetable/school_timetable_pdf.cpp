// The official English timetable page: a navy header band, the grid of five school days by
// seven periods filling the height the band and the signature row leave, and the signatures.
#include <QHash>

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "timetable/english_print_text.h"
#include "timetable/office_pdf_palette.h"
#include "timetable/school_timetable_service.h"

namespace {
using pdf::BoxPtr;

const QColor kGridLine(0xBDBDBD);
const QColor kInkGrey(0x616161);
const pdf::Edges kMargins{26, 22, 26, 24};

BoxPtr english(const PdfFontSet &fonts, const QString &text, const QColor &color, qreal size, bool bold,
               pdf::TextAlign align = pdf::TextAlign::left) {
  pdf::ParagraphOptions options;
  options.direction = pdf::TextDirection::leftToRight;
  options.align = align;
  return pdf::text(text, SharedPdfFonts::enStyle(fonts, color, size, bold), options);
}

BoxPtr cellBox(BoxPtr child, pdf::Edges padding, qreal minHeight, std::optional<QColor> fill = std::nullopt,
               pdf::Align alignX = pdf::Align::center) {
  pdf::ContainerStyle style;
  style.padding = padding;
  style.fill = fill;
  style.minHeight = minHeight;
  style.alignX = alignX;
  style.alignY = pdf::Align::center;
  return pdf::container(std::move(child), style);
}

// One head cell of the grid: white bold 9 pt, centred.
BoxPtr ttHeadCell(const PdfFontSet &fonts, const QString &text) {
  return cellBox(english(fonts, text, Qt::white, 9, true, pdf::TextAlign::center), pdf::Edges::symmetric(5, 7), 0);
}

QString ordinal(int period) {
  static const char *const names[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th"};
  return QString::fromLatin1(names[period - 1]);
}

QString gradeShortName(const QString &gradeId) {
  const QString name = english_print_text::englishGradeNameFor(gradeId);
  const qsizetype bracket = name.indexOf(QLatin1Char('('));
  return (bracket < 0 ? name : name.left(bracket)).trimmed();
}

struct TimetablePage {
  PdfFontSet fonts;
  QHash<QString, SchoolTimetableSlot> byPlace;
  int weeklyLoad = 0;
  QString teacher, school;

  BoxPtr headerBand() const {
    const BoxPtr left = pdf::column(
        {english(fonts, QStringLiteral("OFFICIAL ENGLISH TEACHER TIMETABLE"), Qt::white, 14, true), pdf::gap(0, 2),
         english(fonts, QStringLiteral("Academic Year: 2026 / 2027  \u2022  Weekly Load: %1 Periods").arg(weeklyLoad),
                 QColor(0xFFECB3), 9.4, false)},
        {.cross = pdf::Align::start});
    QList<BoxPtr> rightLines{
        english(fonts, QStringLiteral("Teacher: ") + teacher, Qt::white, 10.6, true, pdf::TextAlign::right)};
    if (!school.isEmpty())
      rightLines << english(fonts, QStringLiteral("School: ") + school, QColor(0xFFE082), 9.2, false,
                            pdf::TextAlign::right);
    pdf::ContainerStyle band;
    band.fill = office_pdf::kNavy;
    band.border = pdf::Border::all({.width = 1.4, .color = office_pdf::kNavy});
    band.radius = pdf::Corners::all(6);
    band.padding = pdf::Edges::symmetric(14, 10);
    return pdf::container(pdf::row({left, pdf::flex(pdf::column(rightLines, {.cross = pdf::Align::end}))},
                                   {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center, .spacing = 16}),
                          band);
  }

  BoxPtr periodCell(int day, int period, qreal minHeight) const {
    const auto found = byPlace.constFind(QStringLiteral("%1_%2").arg(day).arg(period));
    const pdf::Edges inset = pdf::Edges::symmetric(5, 12);
    if (found == byPlace.constEnd())
      return cellBox(english(fonts, QStringLiteral("-"), QColor(0x9E9E9E), 9.2, false, pdf::TextAlign::center), inset,
                     minHeight);
    const QString label = english_print_text::ensureEnglishOnly(found->classLabel, QStringLiteral("Class"));
    return cellBox(
        pdf::column({english(fonts, label, office_pdf::kNavy, 10.6, true, pdf::TextAlign::center), pdf::gap(0, 2),
                     english(fonts, gradeShortName(found->gradeId), kInkGrey, 8.8, false, pdf::TextAlign::center)},
                    {.cross = pdf::Align::stretch}),
        inset, minHeight);
  }

  BoxPtr grid(qreal height, qreal width) const {
    static const char *const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday"};
    pdf::Table::Cells head{ttHeadCell(fonts, QStringLiteral("Day / Period"))};
    for (int period = 1; period <= 7; ++period) head << ttHeadCell(fonts, ordinal(period) + QStringLiteral(" Period"));
    const qreal headHeight = head.first()->measure(width).height();
    // Every body cell takes the same height, so the day cells' own fill covers their row.
    const qreal rowHeight = std::max<qreal>(0, (height - headHeight) / 5);
    QList<pdf::Table::Cells> rows{head};
    for (int day = 0; day < 5; ++day) {
      pdf::Table::Cells cells{cellBox(english(fonts, QString::fromLatin1(days[day]), office_pdf::kNavy, 10.2, true),
                                      pdf::Edges::symmetric(8, 16), rowHeight, QColor(0xEFF6FF), pdf::Align::start)};
      for (int period = 1; period <= 7; ++period) cells << periodCell(day, period, rowHeight);
      rows << cells;
    }
    pdf::TableStyle style;
    style.columns = {{.flex = 1.5}};
    for (int period = 1; period <= 7; ++period) style.columns << pdf::TableColumn{.flex = 1.2};
    style.headerRows = 1;
    style.borderWidth = 0.7;
    style.borderColor = kGridLine;
    style.cellPadding = pdf::Edges::all(0);
    style.headerFill = office_pdf::kNavy;
    style.rowFill = [](int bodyRow) -> std::optional<QColor> {
      return bodyRow % 2 == 1 ? QColor(0xF8FAFC) : QColor(Qt::white);
    };
    return pdf::table(rows, style);
  }

  BoxPtr signatures() const {
    const QString dots(20, QLatin1Char('.'));
    pdf::ContainerStyle ruled;
    ruled.border.top = {.width = 0.6, .color = kGridLine};
    ruled.padding.top = 6;
    return pdf::container(pdf::row({english(fonts, QStringLiteral("Teacher: ") + teacher, office_pdf::kNavy, 9, true),
                                    english(fonts, QStringLiteral("Senior Teacher: ") + dots, kInkGrey, 9, false),
                                    english(fonts, QStringLiteral("ELT Supervisor: ") + dots, kInkGrey, 9, false),
                                    english(fonts, QStringLiteral("Principal: ") + dots, kInkGrey, 9, false)},
                                   {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                          ruled);
  }

  BoxPtr build(const QSizeF &page) const {
    const qreal width = page.width() - kMargins.horizontal();
    const BoxPtr band = headerBand();
    const BoxPtr signatureRow = signatures();
    const qreal gridHeight = page.height() - kMargins.vertical() - band->measure(width).height() -
                             signatureRow->measure(width).height() - 20;
    pdf::ContainerStyle frame;
    frame.padding = kMargins;
    frame.width = page.width();
    frame.height = page.height();
    frame.clip = true;  // one page: whatever does not fit is cut, never flowed on
    return pdf::container(pdf::column({band, pdf::gap(0, 10), grid(gridHeight, width), pdf::gap(0, 10), signatureRow}),
                          frame);
  }
};

}  // namespace

QCoro::Task<QByteArray> SchoolTimetableService::buildOfficialEnglishTimetablePdf(QList<SchoolTimetableSlot> periods,
                                                                                 QString teacherName,
                                                                                 QString schoolName) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  TimetablePage page{fonts,
                     {},
                     static_cast<int>(periods.size()),
                     english_print_text::ensureEnglishOnly(teacherName, QStringLiteral("English Teacher")),
                     english_print_text::ensureEnglishOnly(schoolName)};
  // The later of two periods in one place wins.
  for (const SchoolTimetableSlot &slot : periods)
    page.byPlace.insert(QStringLiteral("%1_%2").arg(slot.dayIndex).arg(slot.period), slot);

  const pdf::PageFormat format = pdf::PageFormat::a4Landscape();
  pdf::Document doc(format, pdf::Edges::all(0));
  doc.setInfo(
      {QStringLiteral("Official School Timetable - ") + page.teacher, page.teacher, QStringLiteral("Tarnavelo")});
  doc.addFixedPage([page, size = format.size](int, int) { return page.build(size); });
  co_return doc.toPdf();
}
