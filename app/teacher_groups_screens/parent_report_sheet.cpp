#include "teacher_groups_screens/parent_report_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/core/clipboard.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/pdf_output_actions.h"
#include "platform/ui/sheet_frame.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "teacher_accounts/whatsapp_launch_helper.h"
#include "teacher_groups/parent_report_pdf_builder.h"
#include "teacher_groups/student_portal_link.h"
#include "teacher_groups/teacher_groups_service.h"
#include "teacher_groups_screens/student_editor_dialog.h"
#include "platform/ui/style_role.h"

// The way the teacher chose; named (not file-local) because the awaiting coroutine's frame holds it.
namespace parent_report_ways {
enum class ReportWay { whatsApp, pdf, clipboard };
}
using parent_report_ways::ReportWay;

namespace {

// One way of the sheet: a row with an icon, the title and an optional quiet line under it,
// tapped as a whole.
QPushButton *reportWayRow(const QString &icon, const QString &title, const QString &subtitle, QWidget *parent) {
  auto *row = new QPushButton(parent);
  setStyleRole(row, StyleRole::text);
  row->setAccessibleName(title);
  auto *line = new QHBoxLayout(row);
  line->setContentsMargins(8, 6, 8, 6);
  auto *mark = new QLabel(icon, row);
  mark->setObjectName(QStringLiteral("sheetIcon"));
  line->addWidget(mark);
  auto *texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto *heading = new QLabel(title, row);
  setTextRole(heading, TextRole::label);
  texts->addWidget(heading);
  if (!subtitle.isEmpty()) {
    QLabel *quiet = captionLabel(subtitle, row);
    quiet->setObjectName(QStringLiteral("reportWaySubtitle"));
    quiet->setTextFormat(Qt::PlainText);
    // A phone number is left-to-right text: it still starts on the reading side, under its title.
    quiet->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    texts->addWidget(quiet);
  }
  line->addLayout(texts, 1);
  for (QLabel *label : row->findChildren<QLabel *>()) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->setMinimumHeight(row->sizeHint().height() + (subtitle.isEmpty() ? 16 : 30));
  return row;
}

SheetFrame *reportSheet(const GroupStudent &student) {
  auto *frame = new SheetFrame(QStringLiteral(u"تقرير متابعة الطالب: ") + student.name);
  frame->setObjectName(QStringLiteral("parentReportSheet"));
  const QString phone = student.parentPhone.trimmed();
  const struct {
    ReportWay way;
    const char *objectName;
    QString icon, title, subtitle;
  } ways[] = {
      {ReportWay::whatsApp, "reportWhatsApp", QStringLiteral(u"💬"),
       QStringLiteral(u"إرسال مباشر عبر واتساب ولي الأمر"),
       phone.isEmpty() ? QStringLiteral(u"أضف رقم ولي الأمر للإرسال الفوري") : student.parentPhone},
      {ReportWay::pdf, "reportPdf", QStringLiteral(u"📄"), QStringLiteral(u"إصدار ومشاركة التقرير PDF A4"), QString()},
      {ReportWay::clipboard, "reportCopy", QStringLiteral(u"📋"), QStringLiteral(u"نسخ تقرير واتساب منسق للحافظة"),
       QString()},
  };
  for (const auto &way : ways) {
    QPushButton *row = reportWayRow(way.icon, way.title, way.subtitle, frame);
    row->setObjectName(QString::fromLatin1(way.objectName));
    QObject::connect(row, &QPushButton::clicked, frame,
                     [frame, chosen = way.way] { BottomSheet::finish(frame, chosen); });
    frame->column()->addWidget(row);
  }
  return frame;
}

QCoro::Task<> shareReportPdf(TeacherGroup group, GroupStudent student, QString teacherName) {
  const QByteArray bytes = co_await ParentReportPdfBuilder::buildPdfBytes(group, student, teacherName);
  pdf_output::share(bytes, ParentReportPdfBuilder::fileName(student));
}

}  // namespace

void ParentReportSheet::copyReport(const TeacherGroup &group, const GroupStudent &student, const QString &teacherName) {
  Clipboard::setText(TeacherGroupsService::buildParentWhatsAppReport(
      group, student, student_portal_link::linkFor(student), teacherName));
  SnackBar::show(QStringLiteral(u"تم نسخ تقرير ولي الأمر جاهزاً للإرسال."));
}

QCoro::Task<std::optional<TeacherGroup>> ParentReportSheet::show(QWidget *context, TeacherGroup group, int position,
                                                                 QString teacherName) {
  if (position < 0 || position >= group.students.size()) co_return std::nullopt;
  QPointer<QWidget> page = context;
  const GroupStudent student = group.students[position];
  const std::optional<ReportWay> way = co_await BottomSheet::show<ReportWay>(context, reportSheet(student));
  if (!way || !page) co_return std::nullopt;
  switch (*way) {
    case ReportWay::whatsApp:
      co_return co_await sendWhatsAppDirect(page, group, position, teacherName);
    case ReportWay::pdf:
      co_await shareReportPdf(group, student, teacherName);
      break;
    case ReportWay::clipboard:
      copyReport(group, student, teacherName);
      break;
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<TeacherGroup>> ParentReportSheet::sendWhatsAppDirect(QWidget *context, TeacherGroup group,
                                                                               int position, QString teacherName) {
  if (position < 0 || position >= group.students.size()) co_return std::nullopt;
  const GroupStudent &student = group.students[position];
  if (student.parentPhone.trimmed().isEmpty()) {
    co_return co_await StudentEditorDialog::edit(context, group, position, teacherName);
  }
  const QString report = TeacherGroupsService::buildParentWhatsAppReport(
      group, student, student_portal_link::linkFor(student), teacherName);
  // A stored number that cannot be read is not guessed at: the report is copied and the
  // teacher hears what is wrong with the number rather than that WhatsApp failed.
  const WhatsAppLaunchHelper::ChatNumber number = WhatsAppLaunchHelper::parentNumber(student.parentPhone);
  if (number.refusal.isEmpty() && WhatsAppLaunchHelper::openChat(report, number.digits)) co_return std::nullopt;
  if (context && context->isVisible()) {
    Clipboard::setText(report);
    SnackBar::show(number.refusal.isEmpty() ? QStringLiteral(u"تعذر فتح واتساب تلقائياً؛ تم نسخ التقرير للحافظة.")
                                            : number.refusal + QStringLiteral(u" تم نسخ التقرير للحافظة."),
                   number.refusal.isEmpty() ? SnackBarKind::info : SnackBarKind::error);
  }
  co_return std::nullopt;
}
