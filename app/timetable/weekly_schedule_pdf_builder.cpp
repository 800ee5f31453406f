#include "timetable/weekly_schedule_pdf_builder.h"

#include <algorithm>

#include "platform/pdf/pdf_container.h"
#include "platform/pdf/pdf_document.h"
#include "platform/pdf/pdf_off_thread.h"
#include "platform/pdf/pdf_flex.h"
#include "platform/pdf/pdf_table.h"
#include "platform/pdf/shared_pdf_fonts.h"

namespace {
using pdf::BoxPtr;

const QColor kScheduleNavy(0x0B2C59);
const QColor kScheduleGrey(0x616161);
const QColor kScheduleLine(0xBDBDBD);

struct ScheduleDocument {
  PdfFontSet fonts;
  QList<TeacherGroup> groups;
  QString teacher;

  BoxPtr smart(const QString &text, qreal size, const QColor &color, bool bold = false,
               std::optional<pdf::TextAlign> align = std::nullopt) const {
    return SharedPdfFonts::smartText(fonts, text, size, align, bold, color);
  }

  BoxPtr titleBand() const {
    pdf::ParagraphOptions ltr;
    ltr.direction = pdf::TextDirection::leftToRight;
    ltr.align = pdf::TextAlign::left;
    const BoxPtr english = pdf::text(QStringLiteral("TEACHER WEEKLY SCHEDULE"),
                                     SharedPdfFonts::enStyle(fonts, Qt::white, 12.2, true), ltr);
    const BoxPtr arabic = pdf::column(
        {smart(QStringLiteral(u"الجدول الأسبوعي للحصص والمجموعات"), 11.2, Qt::white, true, pdf::TextAlign::right),
         smart(teacher, 9.4, QColor(0xFFE082), false, pdf::TextAlign::right)},
        {.cross = pdf::Align::end});
    pdf::ContainerStyle band;
    band.fill = kScheduleNavy;
    band.border = pdf::Border::all({.width = 1.4, .color = kScheduleNavy});
    band.radius = pdf::Corners::all(6);
    band.padding = pdf::Edges::all(11);
    return pdf::container(pdf::row({english, pdf::flex(arabic)}, {.cross = pdf::Align::center, .spacing = 12}), band);
  }

  BoxPtr groupLine(const TeacherGroup &group) const {
    pdf::ParagraphOptions ltr;
    ltr.direction = pdf::TextDirection::leftToRight;
    ltr.align = pdf::TextAlign::left;
    QString text = group.name;
    if (!group.gradeLabel.isEmpty()) text += QStringLiteral(" \u2022 ") + group.gradeLabel;
    text += QStringLiteral(" \u2022 ") + group.scheduleLabel;
    return pdf::row({pdf::text(QStringLiteral("(%1)").arg(group.students.size()),
                               SharedPdfFonts::enStyle(fonts, kScheduleNavy, 9, true), ltr),
                     pdf::gap(8), pdf::flex(smart(text, 9.4, Qt::black, false, pdf::TextAlign::right))},
                    {.cross = pdf::Align::center});
  }

  BoxPtr groupsCell(const QString &day) const {
    const QList<TeacherGroup> ofDay = WeeklySchedulePdfBuilder::groupsForDay(groups, day);
    if (ofDay.isEmpty())
      return smart(QStringLiteral(u"لا توجد حصص مجدولة"), 9.2, QColor(0x757575), false, pdf::TextAlign::right);
    QList<BoxPtr> lines;
    for (const TeacherGroup &group : ofDay) lines << groupLine(group);
    return pdf::column(lines, {.cross = pdf::Align::stretch, .spacing = 4});
  }

  BoxPtr weekTable() const {
    QList<pdf::Table::Cells> rows{
        {smart(QStringLiteral(u"المجموعات والمواعيد"), 9.8, Qt::white, true, pdf::TextAlign::right),
         smart(QStringLiteral(u"اليوم"), 9.8, Qt::white, true, pdf::TextAlign::center)}};
    for (const QString &day : WeeklySchedulePdfBuilder::weekDays())
      rows << pdf::Table::Cells{groupsCell(day), smart(day, 9.8, kScheduleNavy, true, pdf::TextAlign::center)};
    pdf::TableStyle style;
    style.columns = {{.flex = 2.6}, {.flex = 0.9}};
    style.headerRows = 1;
    style.borderWidth = 0.6;
    style.borderColor = kScheduleLine;
    style.headerFill = kScheduleNavy;
    style.cellPadding = pdf::Edges::all(7);
    // Saturday, Monday, Wednesday and Friday are shaded.
    style.rowFill = [](int bodyRow) -> std::optional<QColor> {
      return bodyRow % 2 == 0 ? QColor(0xF8FAFC) : QColor(Qt::white);
    };
    return pdf::table(rows, style);
  }

  BoxPtr footer(int page, int count) const {
    pdf::ParagraphOptions ltr;
    ltr.direction = pdf::TextDirection::leftToRight;
    ltr.align = pdf::TextAlign::right;
    pdf::ContainerStyle rule;
    rule.height = 0.6;
    rule.fill = kScheduleLine;
    return pdf::column({pdf::gap(0, 6), pdf::container(nullptr, rule), pdf::gap(0, 4),
                        pdf::row({pdf::flex(smart(teacher, 8.8, kScheduleGrey, false, pdf::TextAlign::left)),
                                  pdf::text(QStringLiteral("Page %1 / %2").arg(page).arg(count),
                                            SharedPdfFonts::enStyle(fonts, kScheduleGrey, 8.8), ltr)},
                                 {.cross = pdf::Align::center, .spacing = 8})});
  }

  QList<BoxPtr> body() const {
    QList<BoxPtr> parts{titleBand(), pdf::gap(0, 10), weekTable()};
    const QList<TeacherGroup> general = WeeklySchedulePdfBuilder::generalGroups(groups);
    if (!general.isEmpty()) {
      QStringList names;
      for (const TeacherGroup &group : general) names << group.name;
      parts << pdf::gap(0, 10)
            << smart(QStringLiteral(u"مجموعات بمواعيد عامة / غير محددة اليوم: ") + names.join(QStringLiteral(u"، ")),
                     9.2, kScheduleGrey);
    }
    return parts;
  }
};

}  // namespace

const QStringList &WeeklySchedulePdfBuilder::weekDays() {
  static const QStringList days{QStringLiteral(u"السبت"),    QStringLiteral(u"الأحد"),    QStringLiteral(u"الإثنين"),
                                QStringLiteral(u"الثلاثاء"), QStringLiteral(u"الأربعاء"), QStringLiteral(u"الخميس"),
                                QStringLiteral(u"الجمعة")};
  return days;
}

QList<TeacherGroup> WeeklySchedulePdfBuilder::groupsForDay(const QList<TeacherGroup> &groups, const QString &dayName) {
  QList<TeacherGroup> result;
  for (const TeacherGroup &group : groups)
    if (group.scheduleLabel.contains(dayName)) result.append(group);
  return result;
}

QList<TeacherGroup> WeeklySchedulePdfBuilder::generalGroups(const QList<TeacherGroup> &groups) {
  QList<TeacherGroup> result;
  for (const TeacherGroup &group : groups) {
    const bool namesADay = std::any_of(weekDays().begin(), weekDays().end(),
                                       [&](const QString &day) { return group.scheduleLabel.contains(day); });
    if (group.scheduleLabel.trimmed().isEmpty() || !namesADay) result.append(group);
  }
  return result;
}

QCoro::Task<QByteArray> WeeklySchedulePdfBuilder::buildSchedulePdf(QList<TeacherGroup> groups, QString teacherName) {
  const PdfFontSet fonts = co_await SharedPdfFonts::load();
  // Many groups make many pages: laid out and written off the window's thread.
  const ScheduleDocument content{fonts, std::move(groups), SharedPdfFonts::clean(teacherName)};
  co_return co_await pdf::bytesOffThread(
      [content] {
        pdf::Document doc(pdf::PageFormat::a4Portrait(), pdf::Edges{26, 22, 26, 24});
        doc.setInfo({QStringLiteral("Teacher Weekly Schedule"), content.teacher, QStringLiteral("Tarnavelo")});
        doc.setHeader([content](int page, int count) -> BoxPtr {
          if (page == 1) return nullptr;
          return SharedPdfFonts::runningHeader(content.fonts, page, count, kScheduleNavy,
                                               QStringLiteral(u"Teacher Weekly Schedule — ") + content.teacher);
        });
        doc.setFooter([content](int page, int count) { return content.footer(page, count); });
        for (const BoxPtr &part : content.body()) doc.add(part);
        return doc.toPdf();
      },
      {});
}
