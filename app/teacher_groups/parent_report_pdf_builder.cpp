#include "teacher_groups/parent_report_pdf_builder.h"

#include <memory>
#include <utility>

#include "platform/core/clock.h"
#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "teacher_groups/ledger_rounding.h"

namespace {

using ledger_rounding::wholeText;
using pdf::BoxPtr;

const QColor kAccent(0x0B2C59);
const QColor kLight(0xF8FAFC);
const QColor kAmber(0xFDE68A);
const QColor kGrey(0x64748B);
const QColor kRule(0xCBD5E1);
const QColor kInk(0x0F172A);

class ParentReport {
 public:
  ParentReport(TeacherGroup group, GroupStudent student, QString teacherName, PdfFontSet fonts)
      : group_(std::move(group)),
        student_(std::move(student)),
        teacher_(std::move(teacherName)),
        fonts_(std::move(fonts)) {}

  static pdf::Document document(const std::shared_ptr<const ParentReport> &self) {
    pdf::Document doc(pdf::PageFormat::a4Portrait(), {26, 22, 26, 24});
    doc.setInfo({QStringLiteral("Parent Report - ") + SharedPdfFonts::clean(self->student_.name),
                 SharedPdfFonts::clean(self->teacher_), QStringLiteral("Tarnavelo")});
    doc.setHeader([self](int page, int count) {
      return page == 1 ? BoxPtr()
                       : SharedPdfFonts::runningHeader(self->fonts_, page, count, kAccent,
                                                       QStringLiteral(u"تقرير متابعة الطالب — ") + self->student_.name);
    });
    doc.setFooter([self](int page, int count) { return self->footer(page, count); });
    for (const BoxPtr &part : self->body()) doc.add(part);
    return doc;
  }

 private:
  std::shared_ptr<pdf::RichText> smart(const QString &text, qreal size, const QColor &color, bool bold = false,
                                       std::optional<pdf::TextAlign> align = std::nullopt) const {
    return SharedPdfFonts::smartText(fonts_, text, size, align, bold, color);
  }

  // Numbers and dates: left to right English text.
  BoxPtr english(const QString &text, qreal size, const QColor &color, bool bold = false,
                 pdf::TextAlign align = pdf::TextAlign::center) const {
    return pdf::text(text, SharedPdfFonts::enStyle(fonts_, color, size, bold),
                     {.align = align, .direction = pdf::TextDirection::leftToRight});
  }

  BoxPtr footer(int page, int pages) const {
    pdf::ContainerStyle rule;
    rule.border.top = {.width = 0.6, .color = kRule};
    rule.padding.top = 5;
    rule.margin.top = 6;
    return pdf::container(pdf::row({smart(QStringLiteral(u"توقيع ولي الأمر: ...................."), 8.6, kGrey),
                                    english(QStringLiteral("Page %1 / %2").arg(page).arg(pages), 8.6, kGrey),
                                    SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"توقيع المعلم:"), kGrey,
                                                                     kInk, SharedPdfFonts::clean(teacher_), 8.6)},
                                   {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
                          rule);
  }

  BoxPtr titleBand() const {
    const QString today = Clock::now().date().toString(QStringLiteral("yyyy/MM/dd"));
    const BoxPtr date = SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"تاريخ التقرير:"), Qt::white, kAmber,
                                                         today, 9.5, pdf::Align::start);
    const BoxPtr titles = pdf::column(
        {smart(QStringLiteral(u"تقرير متابعة مستوى الطالب لولي الأمر"), 15, Qt::white, true, pdf::TextAlign::right),
         pdf::gap(0, 4),
         smart(QStringLiteral(u"إعداد: ") + teacher_ + QStringLiteral(u"  •  ") + group_.name, 9.5, kAmber, false,
               pdf::TextAlign::right)},
        {.cross = pdf::Align::stretch});
    pdf::ContainerStyle band;
    band.fill = kAccent;
    band.radius = pdf::Corners::all(8);
    band.padding = pdf::Edges::symmetric(14, 12);
    return pdf::container(pdf::row({date, pdf::gap(12), pdf::flex(titles)}, {.cross = pdf::Align::center}), band);
  }

  BoxPtr summaryBox() const {
    const QString attendance = wholeText(student_.attendancePercent()) + QStringLiteral("% (") +
                               QString::number(student_.presentCount()) + QStringLiteral("/") +
                               QString::number(student_.totalSessions()) + QStringLiteral(")");
    pdf::ContainerStyle box;
    box.fill = kLight;
    box.border = pdf::Border::all({.width = 0.6, .color = kRule});
    box.radius = pdf::Corners::all(8);
    box.padding = pdf::Edges::symmetric(12, 9);
    box.margin = {0, 10, 0, 0};
    return pdf::container(
        pdf::row({SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"نقاط المشاركة:"), kGrey, kAccent,
                                                   QString::number(student_.bonusPoints), 10, pdf::Align::start),
                  SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"الحضور:"), kGrey, kAccent, attendance, 10,
                                                   pdf::Align::center),
                  SharedPdfFonts::rtlLabelLtrValue(fonts_, QStringLiteral(u"اسم الطالب:"), kGrey, kInk,
                                                   SharedPdfFonts::clean(student_.name), 12)},
                 {.main = pdf::MainAlign::spaceBetween, .cross = pdf::Align::center}),
        box);
  }

  BoxPtr cell(BoxPtr content) const { return pdf::padded(std::move(content), pdf::Edges::symmetric(6, 5)); }

  BoxPtr gradesTable() const {
    const auto heading = [&](const QString &label) {
      return cell(smart(label, 9.5, Qt::white, true, pdf::TextAlign::center));
    };
    QList<pdf::Table::Cells> rows = {{heading(QStringLiteral(u"التاريخ")), heading(QStringLiteral(u"النسبة")),
                                      heading(QStringLiteral(u"الدرجة")),
                                      heading(QStringLiteral(u"التقييم / التسميع"))}};
    for (const StudentGradeEntry &g : student_.grades) {
      const QString day = g.dateIso.section(QLatin1Char('T'), 0, 0);
      rows << pdf::Table::Cells{
          cell(english(day, 9, kInk)), cell(english(wholeText(g.percent()) + QStringLiteral("%"), 9, kAccent, true)),
          cell(english(wholeText(g.score) + QStringLiteral(" / ") + wholeText(g.maxScore), 9, kInk)),
          cell(smart(g.title, 9.5, kInk, false, pdf::TextAlign::right))};
    }
    pdf::TableStyle style{.columns = {{2}, {1.5}, {1.8}, {3.7}},
                          .headerRows = 1,
                          .borderWidth = 0.5,
                          .borderColor = kRule,
                          .cellPadding = {},
                          .headerFill = kAccent};
    style.rowFill = [](int row) { return row % 2 == 1 ? std::optional<QColor>(kLight) : std::nullopt; };
    return pdf::table(rows, style);
  }

  QList<BoxPtr> body() const {
    QList<BoxPtr> parts = {
        titleBand(), summaryBox(),
        SharedPdfFonts::sectionAccentBar(
            fonts_, kAccent, kLight, QStringLiteral(u"سجل درجات التسميع والتقييمات"),
            QStringLiteral("Assessment & Dictation Record"),
            QStringLiteral("Avg: ") + wholeText(student_.averageScorePercent()) + QStringLiteral("%"))};
    if (student_.grades.isEmpty()) {
      parts << smart(QStringLiteral(u"لم تُرصد درجات تقييم لهذا الطالب بعد."), 10, kGrey, false, pdf::TextAlign::right);
    } else {
      parts << gradesTable();
    }
    return parts;
  }

  TeacherGroup group_;
  GroupStudent student_;
  QString teacher_;
  PdfFontSet fonts_;
};

}  // namespace

QCoro::Task<QByteArray> ParentReportPdfBuilder::buildPdfBytes(TeacherGroup group, GroupStudent student,
                                                              QString teacherName) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  auto report =
      std::make_shared<const ParentReport>(std::move(group), std::move(student), std::move(teacherName), fonts);
  // A long record runs over many pages: laid out and written off the window's thread.
  co_return co_await pdf::bytesOffThread(
      [report] {
        pdf::Document doc = ParentReport::document(report);
        return doc.toPdf();
      },
      {});
}

QString ParentReportPdfBuilder::fileName(const GroupStudent &student) {
  return QStringLiteral("Parent_Report_") + student.name + QStringLiteral(".pdf");
}
