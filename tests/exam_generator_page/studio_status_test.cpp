#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "exam_generator/exam_studio_status.h"
#include "exam_pdf/exam_quality_validator.h"
#include "platform/core/arabic_count.h"
#include "generator_page_fixture.h"

using namespace exam_generator;

namespace {

TEST_F(GeneratorPageTest, StatusLineNamesMarksAndPagesOrTheErrorCount) {
  auto page = open();
  EditableExamState exam = *page->pageState().exam();
  const qint64 pages = exam.toExamDocumentContent().totalPages();

  ExamQualityReport valid;
  valid.currentTotal = 30;
  valid.issues = {{ExamIssueSeverity::warning, QStringLiteral("w"), {}, {}}};
  const StudioStatus ok = studioStatus(exam.toExamDocumentContent(), valid);
  EXPECT_EQ(ok.kind, StudioStatusKind::valid) << "warnings alone leave the exam valid";
  EXPECT_EQ(ok.text, QStringLiteral(u"مطابق للمواصفات (30M) • ") + arabicCount(pages, arabic_nouns::readyPage));

  ExamQualityReport wrong;
  wrong.currentTotal = 28;
  wrong.issues = {{ExamIssueSeverity::error, QStringLiteral("a"), {}, {}},
                  {ExamIssueSeverity::warning, QStringLiteral("b"), {}, {}},
                  {ExamIssueSeverity::error, QStringLiteral("c"), {}, {}}};
  const StudioStatus bad = studioStatus(exam.toExamDocumentContent(), wrong);
  EXPECT_EQ(bad.kind, StudioStatusKind::hasErrors);
  EXPECT_EQ(bad.text, QStringLiteral(u"ملاحظتان في المواصفات (28M)")) << "counts follow the app's one rule";
}

}  // namespace

namespace {

TEST_F(GeneratorPageTest, AutoFitCompactsACrowdedExamAndCanBeUndone) {
  auto page = open();
  page->show();
  AiExamGeneratorPageState &state = page->pageState();
  state.setWorkspaceLayout(StudioWorkspaceLayout::splitSynchronized);
  state.editExam([&](EditableExamState &exam) {
    exam.selectedComprehension["passage"] =
        QStringLiteral("The river rises after the storm. ").repeated(400).toStdString();
  });
  settle();
  auto *button = page->findChild<QPushButton *>(QStringLiteral("studioAutoFitButton"));
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isVisible())
      << "a passage longer than a page crowds it: "
      << studioStatus(state.documentContent(), ExamQualityValidator::validate(*state.exam())).text.toStdString();
  const int revision = state.revision();
  const ExamLayoutSnapshot before = state.exam()->pageLayout().snapshot();

  QTest::mouseClick(button, Qt::LeftButton);

  EXPECT_GT(state.revision(), revision);
  EXPECT_FALSE(state.exam()->pageLayout().questionAdjustments.isEmpty());
  state.undoLayout();
  EXPECT_EQ(state.exam()->pageLayout().snapshot().questionAdjustments, before.questionAdjustments);
}

}  // namespace
