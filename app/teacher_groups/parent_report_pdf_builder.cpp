#include "teacher_groups/parent_report_pdf_builder.h"

QCoro::Task<QByteArray> ParentReportPdfBuilder::buildPdfBytes(TeacherGroup, GroupStudent, QString) { co_return QByteArray(); }
QString ParentReportPdfBuilder::fileName(const GroupStudent &student) {
  return QStringLiteral("Parent_Report_") + student.name + QStringLiteral(".pdf");
}
