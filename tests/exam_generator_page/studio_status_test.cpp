#include <gtest/gtest.h>

#include "exam_generator/exam_studio_status.h"
#include "generator_page_fixture.h"

using namespace exam_generator;

namespace {

TEST_F(GeneratorPageTest, StatusLineNamesMarksAndPagesOrTheErrorCount) {
  auto page = open();
  EditableExamState &exam = *page->pageState()._state;
  const qint64 pages = exam.toExamDocumentContent().totalPages();

  ExamQualityReport valid;
  valid.currentTotal = 30;
  valid.issues = {{ExamIssueSeverity::warning, QStringLiteral("w"), {}, {}}};
  const StudioStatus ok = _studioStatus(exam, valid);
  EXPECT_EQ(ok.kind, StudioStatusKind::valid) << "warnings alone leave the exam valid";
  EXPECT_EQ(ok.text, QStringLiteral(u"مطابق للمواصفات (30M) • ") + QString::number(pages) + QStringLiteral(u" صفحة جاهزة"));

  ExamQualityReport wrong;
  wrong.currentTotal = 28;
  wrong.issues = {{ExamIssueSeverity::error, QStringLiteral("a"), {}, {}},
                  {ExamIssueSeverity::warning, QStringLiteral("b"), {}, {}},
                  {ExamIssueSeverity::error, QStringLiteral("c"), {}, {}}};
  const StudioStatus bad = _studioStatus(exam, wrong);
  EXPECT_EQ(bad.kind, StudioStatusKind::hasErrors);
  EXPECT_EQ(bad.text, QStringLiteral(u"2 ملاحظات في المواصفات (28M)"));
}

}  // namespace
