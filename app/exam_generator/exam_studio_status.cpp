/*
 * Turns a document and its quality report into the kind and Arabic text of the status line,
 * measuring the pages first and reading the error count only when they fit.
 */
#include "exam_generator/exam_studio_status.h"

#include "exam_document/editable_exam_state.h"
#include "exam_pdf/exam_page_fitter.h"
#include "platform/core/arabic_count.h"

namespace exam_generator {
namespace {

// Pages count from 1, and the loop stops at the first one that overflows its usable height.
bool isCrowded(const ExamDocumentContent &document) {
  for (qint64 page = 1; page <= document.totalPages(); ++page) {
    if (ExamPageFitter::calculateSafeFit(document.blocksOfPage(page), exam_fit::usableHeight(page), document.fontScale)
            .overflows)
      return true;
  }
  return false;
}
}  // namespace

// Crowding outranks errors: with an overflowing page and 3 errors the result is crowded, and the
// errors stay unmentioned.
StudioStatus studioStatus(const ExamDocumentContent &document, const ExamQualityReport &report) {
  const QString marks = QString::number(report.currentTotal);
  if (isCrowded(document))
    return {StudioStatusKind::crowded, QStringLiteral(u"محتوى الصفحة مزدحم — اضغط ملاءمة تلقائية")};
  if (report.errorCount() == 0)
    return {StudioStatusKind::valid, QStringLiteral(u"مطابق للمواصفات (") + marks + QStringLiteral(u"M) • ") +
                                         arabicCount(document.totalPages(), arabic_nouns::readyPage)};
  return {StudioStatusKind::hasErrors, arabicCount(report.errorCount(), arabic_nouns::remark) +
                                           QStringLiteral(u" في المواصفات (") + marks + QStringLiteral(u"M)")};
}
}  // namespace exam_generator
