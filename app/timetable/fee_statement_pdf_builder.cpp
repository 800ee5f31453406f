#include "timetable/fee_statement_pdf_builder.h"
#include "timetable/office_pdf_palette.h"

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "timetable/fee_status.h"

namespace {

using pdf::BoxPtr;

const QColor kPaleFill(0xF8FAFC);
const QColor kPaleBorder(0xE2E8F0);
const QColor kGrid(0xCBD5E1);
const QColor kHeaderFill(0xEFF6FF);
const QColor kGreen(0x059669);
const QColor kAmber(0xD97706);
const QColor kRed(0xDC2626);
const QColor kSlate(0x64748B);

QString dateText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

class StatementLayout {
 public:
  StatementLayout(const FeeStatement &statement, const QString &teacherName, const QDate &date, const PdfFontSet &fonts)
      : statement_(statement), teacher_(teacherName), date_(date), fonts_(fonts) {}

  QList<BoxPtr> body() const { return {titleBox(), pdf::gap(0, 12), summaryBox(), pdf::gap(0, 14), table()}; }

 private:
  BoxPtr smart(const QString &text, qreal size, const QColor &color = Qt::black, bool bold = false,
               std::optional<pdf::TextAlign> align = std::nullopt) const {
    return SharedPdfFonts::smartText(fonts_, text, size, align, bold, color);
  }

  // Rows of the toolkit run from left to right: the reading side's first item comes last.
  BoxPtr titleBox() const {
    pdf::ContainerStyle band;
    band.fill = office_pdf::kNavy;
    band.radius = pdf::Corners::all(10);
    band.padding = pdf::Edges::all(14);
    return pdf::container(
        pdf::row({smart(dateText(date_), 11, Qt::white), pdf::gap(12),
                  pdf::flex(smart(QStringLiteral(u"كشف التحصيل المالي الشهري — ") + teacher_, 13.5, Qt::white, true))},
                 {.cross = pdf::Align::center}),
        band);
  }

  BoxPtr summaryBox() const {
    const FeeLedgerTotals &t = statement_.totals;
    const auto figure = [&](const QString &text, const QColor &color, bool bold) {
      return pdf::flex(smart(text, 11, color, bold, pdf::TextAlign::center));
    };
    pdf::ContainerStyle box;
    box.fill = kPaleFill;
    box.border = pdf::Border::all({.width = 0.8, .color = kPaleBorder});
    box.radius = pdf::Corners::all(8);
    box.padding = pdf::Edges::all(10);
    return pdf::container(
        pdf::row({figure(QStringLiteral(u"معفي: ") + QString::number(t.exemptCount), Qt::black, false),
                  figure(QStringLiteral(u"المتبقي: ") + fee_ledger::amountText(t.outstanding) + QStringLiteral(" (") +
                             QString::number(t.outstandingCount) + QStringLiteral(")"),
                         kAmber, true),
                  figure(QStringLiteral(u"المحصّل: ") + fee_ledger::amountText(t.collected) + QStringLiteral(" (") +
                             QString::number(t.paidCount) + QStringLiteral(")"),
                         kGreen, true),
                  figure(QStringLiteral(u"المتوقع: ") + fee_ledger::amountText(t.expected()), Qt::black, true)},
                 {.cross = pdf::Align::center}),
        box);
  }

  BoxPtr cell(BoxPtr content) const { return pdf::padded(std::move(content), pdf::Edges::all(6)); }

  static QColor statusColor(const QString &status) {
    if (status == fee_status::statementText(FeeStatus::paid)) return kGreen;
    if (status == fee_status::statementText(FeeStatus::exempt)) return kSlate;
    return kRed;
  }

  BoxPtr table() const {
    const auto heading = [&](const QString &label) { return cell(smart(label, 10.5, Qt::black, true)); };
    QList<pdf::Table::Cells> rows = {{heading(QStringLiteral(u"القيمة")), heading(QStringLiteral(u"الحالة")),
                                      heading(QStringLiteral(u"المجموعة")), heading(QStringLiteral(u"اسم الطالب"))}};
    for (const FeeStatementRow &row : statement_.rows) {
      rows << pdf::Table::Cells{cell(smart(fee_ledger::amountText(row.fee), 10)),
                                cell(smart(row.status, 10, statusColor(row.status), true)), cell(smart(row.group, 10)),
                                cell(smart(row.name, 10, Qt::black, true))};
    }
    // The heading row is the first body row (filled as one), so it is not repeated on later pages.
    pdf::TableStyle style{.columns = {{1.0}, {1.1}, {2.0}, {2.4}},
                          .headerRows = 0,
                          .borderWidth = 0.6,
                          .borderColor = kGrid,
                          .cellPadding = {},
                          .headerFill = std::nullopt};
    style.rowFill = [](int row) { return row == 0 ? std::optional<QColor>(kHeaderFill) : std::nullopt; };
    return pdf::table(rows, style);
  }

  const FeeStatement &statement_;
  QString teacher_;
  QDate date_;
  PdfFontSet fonts_;
};

QByteArray statementPdf(const FeeStatement &statement, const QString &teacherName, const QDate &date,
                        const PdfFontSet &fonts) {
  pdf::Document doc(pdf::PageFormat::a4Portrait(), pdf::Edges::all(24));
  doc.setInfo({QStringLiteral("Teacher Monthly Finance Ledger"), SharedPdfFonts::clean(teacherName),
               QStringLiteral("Tarnavelo")});
  const StatementLayout layout(statement, teacherName, date, fonts);
  for (const BoxPtr &part : layout.body()) doc.add(part);
  return doc.toPdf();
}

}  // namespace

FeeStatement FeeStatement::gather(const QList<TeacherGroup> &groups) {
  FeeStatement statement;
  statement.totals = FeeLedgerTotals::of(groups);
  for (const TeacherGroup &group : groups) {
    for (const GroupStudent &student : group.students) {
      const FeeStatus status = fee_status::of(student.feeStatus);
      statement.rows.append({status == FeeStatus::exempt ? 0.0 : group.monthlyFee, group.name, student.name,
                             fee_status::statementText(status)});
    }
  }
  return statement;
}

QCoro::Task<QByteArray> FeeStatementPdfBuilder::buildPdfBytes(QList<TeacherGroup> groups, QString teacherName,
                                                              QDate date, std::shared_ptr<WorkProgress> progress) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  co_return co_await pdf::bytesOffThread(
      [groups = std::move(groups), teacherName = std::move(teacherName), date, fonts] {
        return statementPdf(FeeStatement::gather(groups), teacherName, date, fonts);
      },
      std::move(progress));
}

QString FeeStatementPdfBuilder::fileName(const QDate &date) {
  return QStringLiteral("Finance_Ledger_") + dateText(date) + QStringLiteral(".pdf");
}
