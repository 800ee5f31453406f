#include "students/child_progress_report.h"
#include "students/student_portal_code.h"

#include <cmath>
#include <stdexcept>

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/shared_pdf_fonts.h"
#include "students/portal_values.h"

namespace {
using namespace pdf;

const QColor kBorder(0xE0, 0xE0, 0xE0);
const QColor kMuted(0x61, 0x61, 0x61);
const QColor kHeaderLine(0xEE, 0xEE, 0xEE);
const QColor kNoteFill(0xEF, 0xF6, 0xFF);

BoxPtr box(BoxPtr child, qreal radius, qreal padding, std::optional<QColor> fill, bool bordered) {
  ContainerStyle style;
  style.padding = Edges::all(padding);
  style.radius = Corners::all(radius);
  style.fill = fill;
  if (bordered) style.border = Border::all(BorderSide{1, kBorder});
  return container(std::move(child), style);
}

// A line with its text at the reading start (right) and its value at the end (left).
BoxPtr lineRow(const PdfFontSet &fonts, const QString &start, const QString &end, qreal size) {
  return row({SharedPdfFonts::smartText(fonts, end, size, TextAlign::left, true),
              flex(SharedPdfFonts::smartText(fonts, start, size, TextAlign::right))},
             RowOptions{.spacing = 8});
}

BoxPtr kpi(const PdfFontSet &fonts, const QString &label, const QString &value, const QColor &brand) {
  return box(column({SharedPdfFonts::smartText(fonts, label, 9.5, TextAlign::right, false, kMuted), gap(0, 3),
                     SharedPdfFonts::smartText(fonts, value, 11, TextAlign::right, true, brand)}),
             8, 9, std::nullopt, true);
}
}  // namespace

QString ChildProgressReport::fileName(const ChildPortalSnapshot &snapshot) {
  return QStringLiteral("parent_report_") + student_portal_code::shortCode(snapshot.child.studentCode) +
         QStringLiteral(".pdf");
}

QCoro::Task<std::shared_ptr<pdf::Document>> ChildProgressReport::build(ChildPortalSnapshot snapshot) {
  if (!snapshot.portal) throw std::runtime_error("the child has no portal to report");
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  const PortalValues v = PortalValues::read(*snapshot.portal);
  const QColor brand = snapshot.brandColor.isValid() ? snapshot.brandColor : QColor(0x0B, 0x2C, 0x59);
  const QString teacher = SharedPdfFonts::clean(snapshot.teacherName);

  QList<BoxPtr> content;
  content << box(column({SharedPdfFonts::smartText(fonts, QStringLiteral(u"تقرير متابعة ولي الأمر الشهري"), 18,
                                                   TextAlign::right, true, Qt::white),
                         gap(0, 4),
                         SharedPdfFonts::smartText(fonts, teacher + QStringLiteral(u" • منصة Tarnavelo"), 11.5,
                                                   TextAlign::right, false, kHeaderLine)}),
                 12, 16, brand, false);
  content << gap(0, 14);
  content << box(
      column({SharedPdfFonts::smartText(fonts,
                                        QStringLiteral(u"اسم الطالب: ") + v.name + QStringLiteral(" (") +
                                            student_portal_code::shortCode(snapshot.child.studentCode) +
                                            QStringLiteral(")"),
                                        13.5, TextAlign::right, true),
              gap(0, 4),
              SharedPdfFonts::smartText(
                  fonts, QStringLiteral(u"الصف والمجموعة: ") + v.gradeLabel + QStringLiteral(u" — ") + v.groupName,
                  11.5, TextAlign::right, false, kMuted)}),
      10, 12, std::nullopt, true);
  content << gap(0, 12);
  const QString attendance = QStringLiteral(u"%1% (%2 حضور / %3 غياب)")
                                 .arg(std::lround(v.attendancePercent))
                                 .arg(v.presentCount)
                                 .arg(v.absentCount);
  const QString average =
      v.grades.isEmpty() ? QStringLiteral(u"—") : QStringLiteral("%1%").arg(std::lround(v.averagePercent));
  const QString rank = QStringLiteral(u"#%1 من %2 (+%3)").arg(v.groupRank).arg(v.groupSize).arg(v.bonusPoints);
  // Right to left: attendance first at the right edge.
  content << row({flex(kpi(fonts, QStringLiteral(u"الترتيب والنقاط"), rank, brand)),
                  flex(kpi(fonts, QStringLiteral(u"متوسط الدرجات"), average, brand)),
                  flex(kpi(fonts, QStringLiteral(u"نسبة الحضور"), attendance, brand))},
                 RowOptions{.cross = Align::stretch, .spacing = 8});
  if (!v.teacherNote.isEmpty()) {
    content << gap(0, 12);
    content << box(SharedPdfFonts::smartText(fonts, QStringLiteral(u"ملاحظة المعلم: ") + v.teacherNote, 11.5,
                                             TextAlign::right, true, brand),
                   8, 10, kNoteFill, false);
  }
  if (!v.grades.isEmpty()) {
    content << gap(0, 14)
            << SharedPdfFonts::smartText(fonts, QStringLiteral(u"أحدث درجات التسميع والامتحانات:"), 12.5,
                                         TextAlign::right, true, brand)
            << gap(0, 6);
    for (qsizetype i = 0; i < v.grades.size() && i < maxGradeRows; ++i) {
      const PortalGrade &g = v.grades[i];
      content << lineRow(fonts, g.title,
                         QStringLiteral("%1 / %2 (%3%)").arg(g.score).arg(g.maxScore).arg(std::lround(g.percent)), 11)
              << gap(0, 4);
    }
  }
  if (!v.attendance.isEmpty()) {
    content << gap(0, 14)
            << SharedPdfFonts::smartText(fonts, QStringLiteral(u"سجل الحضور الأخير:"), 12.5, TextAlign::right, true,
                                         brand)
            << gap(0, 6);
    for (qsizetype i = 0; i < v.attendance.size() && i < maxAttendanceRows; ++i) {
      content << lineRow(fonts, v.attendance[i].date, PortalValues::statusLabel(v.attendance[i].status), 10.5)
              << gap(0, 3);
    }
  }
  auto document = std::make_shared<Document>(PageFormat::a4Portrait(), Edges::all(24));
  document->setInfo({fileName(snapshot), teacher, QStringLiteral("Tarnavelo")});
  document->addFixedPage([content](int, int) { return padded(column(content), Edges::all(24)); });
  co_return document;
}

QCoro::Task<QByteArray> ChildProgressReport::buildPdfBytes(ChildPortalSnapshot snapshot) {
  const std::shared_ptr<pdf::Document> document = co_await build(std::move(snapshot));
  const QByteArray bytes = document->toPdf();
  if (bytes.isEmpty()) throw std::runtime_error("the PDF writer failed");
  co_return bytes;
}
