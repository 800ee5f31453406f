#include "shipped_papers.h"

#include <gtest/gtest.h>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "exam_document/editable_exam_state.h"
#include "platform/core/asset_bundle.h"
#include "support/coro.h"

void ShippedPapersTest::SetUp() {
  ComprehensiveCurriculumBank::resetForTesting();
  QuestionBankHubService::resetForTesting();
  AssetBundle::resetForTesting();
  if (qEnvironmentVariableIsEmpty("TARNAVELO_ASSETS")) AssetBundle::setRootForTesting(TARNAVELO_SOURCE_ASSETS);
  runTask(QuestionBankHubService::ensureExamBankMerged());
}

void ShippedPapersTest::TearDown() {
  ComprehensiveCurriculumBank::resetForTesting();
  QuestionBankHubService::resetForTesting();
  AssetBundle::resetForTesting();
}

int ShippedPapersTest::forEachPaper(
    const std::function<void(const QString &, EditableExamState &, const ExamDocumentContent &)> &visit) {
  int papers = 0;
  for (const GradeCatalogEntry &grade : ComprehensiveCurriculumBank::gradeCatalog()) {
    const UnitList units = ComprehensiveCurriculumBank::getUnitsForGrade(grade.id);
    EXPECT_FALSE(units.isEmpty()) << grade.id.toStdString();
    for (const UnitRef &unit : units) {
      for (bool advanced : {false, true}) {
        EditableExamState::Options options;
        options.isAdvancedLevel = advanced;
        EditableExamState exam(QStringLiteral("Teacher"), *unit, options);
        for (const char *letter : {"A", "B", "C", "D"}) {
          exam.applyModelLetter(QString::fromLatin1(letter));
          const ExamDocumentContent content = exam.toExamDocumentContent();
          ++papers;
          visit(QStringLiteral("%1 unit %2 model %3%4")
                    .arg(unit->gradeId)
                    .arg(unit->unitNumber)
                    .arg(QString::fromLatin1(letter), advanced ? QStringLiteral(" advanced") : QString()),
                exam, content);
        }
      }
    }
  }
  return papers;
}
