#include "exam_generator/exam_studio_status.h"

#include "exam_document/editable_exam_state.h"
#include "exam_pdf/exam_page_fitter.h"

namespace exam_generator {
namespace {
qint64 pageCountOf(const ExamDocumentContent &document) {
  if (document.pageCount >= 1) return document.pageCount;
  if (document.page2Blocks.isEmpty() && document.extraPages.isEmpty()) return 1;
  return document.extraPages.size() + 2;
}

QList<ExamQuestionBlock> blocksOfPage(const ExamDocumentContent &document, qint64 page) {
  if (page == 1) return document.page1Blocks;
  if (page == 2) return document.page2Blocks;
  const qint64 extra = page - 3;
  return extra < document.extraPages.size() ? document.extraPages.at(extra) : QList<ExamQuestionBlock>{};
}

bool isCrowded(const ExamDocumentContent &document) {
  for (qint64 page = 1; page <= pageCountOf(document); ++page) {
    const double height = page == 1 ? exam_fit::firstPageHeight : exam_fit::laterPageHeight;
    if (ExamPageFitter::calculateSafeFit(blocksOfPage(document, page), height, document.fontScale).overflows)
      return true;
  }
  return false;
}
}  // namespace

StudioStatus _studioStatus(EditableExamState &exam, const ExamQualityReport &report) {
  const ExamDocumentContent document = exam.toExamDocumentContent();
  const QString marks = QString::number(report.currentTotal);
  if (isCrowded(document))
    return {StudioStatusKind::crowded, QStringLiteral(u"محتوى الصفحة مزدحم — اضغط ملاءمة تلقائية")};
  if (report.errorCount() == 0)
    return {StudioStatusKind::valid, QStringLiteral(u"مطابق للمواصفات (") + marks + QStringLiteral(u"M) • ") +
                                         QString::number(document.totalPages()) + QStringLiteral(u" صفحة جاهزة")};
  return {StudioStatusKind::hasErrors, QString::number(report.errorCount()) + QStringLiteral(u" ملاحظات في المواصفات (") +
                                           marks + QStringLiteral(u"M)")};
}
}  // namespace exam_generator
