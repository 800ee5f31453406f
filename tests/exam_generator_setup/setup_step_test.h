// A shown setup step over a page state whose grades have known units: p6 has three, p4 two
// and p5 one, each a copy of a built-in p6 unit under a new number and title.
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/question_bank_hub_service.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "exam_generator/setup_and_branding_step.h"
#include "exam_generator/setup_scope_card.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/choice_chips.h"
#include "support/coro.h"
#include "support/test_root.h"

class SetupStepTest : public PlatformTest {
 protected:
  void SetUp() override {
    ComprehensiveCurriculumBank::resetForTesting();
    const UnitRef model = ComprehensiveCurriculumBank::getUnitsForGrade(QStringLiteral("p6")).first();
    UnitList units;
    auto add = [&](const char *grade, int number) {
      ModernUnitData unit = *model;
      unit.gradeId = QString::fromLatin1(grade);
      unit.unitNumber = number;
      unit.unitTitleEn = QStringLiteral("Unit %1 of %2").arg(number).arg(unit.gradeId);
      unit.mcqs = unit.mcqs.mid(0, 4 + number);
      units << std::make_shared<const ModernUnitData>(std::move(unit));
    };
    for (int n : {1, 2, 3}) add("p6", n);
    for (int n : {1, 2}) add("p4", n);
    add("p5", 1);
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(units);
    // The page merges the question banks when it opens; done here first, with the merged units
    // of these grades replaced by the known ones, its merge finds nothing left to do.
    runTask(QuestionBankHubService::ensureExamBankMerged());
    for (const char *grade : {"p6", "p4", "p5"}) {
      UnitList ofGrade;
      for (const UnitRef &unit : units)
        if (unit->gradeId == QLatin1String(grade)) ofGrade << unit;
      ComprehensiveCurriculumBank::registerMergedGradeUnits(QString::fromLatin1(grade), ofGrade);
    }
    AppTheme::apply(*qApp, false);
  }
  void TearDown() override {
    window_.reset();
    page_.reset();
    ComprehensiveCurriculumBank::setBaseUnitsForTesting(std::nullopt);
    ComprehensiveCurriculumBank::resetForTesting();
  }

  SetupAndBrandingStep *open(const char *grade = "p6", std::optional<int> unit = std::nullopt) {
    AiExamGeneratorInputs inputs;
    inputs.gradeId = QString::fromLatin1(grade);
    inputs.unitNumber = unit;
    page_ = std::make_unique<AiExamGeneratorPageState>(inputs);
    page_->start();
    window_ = std::make_unique<QWidget>();
    window_->setLayoutDirection(Qt::RightToLeft);
    window_->resize(560, 900);
    auto *step =
        static_cast<SetupAndBrandingStep *>(exam_generator::buildSetupAndBrandingStep(*page_, 7, window_.get()));
    step->resize(window_->size());
    window_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return step;
  }

  static void tap(ChoiceChips *chips, int index) { QTest::mouseClick(chips->chip(index), Qt::LeftButton); }
  QList<int> chosen() const {
    QList<int> units(page_->cumulativeUnits().begin(), page_->cumulativeUnits().end());
    std::sort(units.begin(), units.end());
    return units;
  }

  std::unique_ptr<AiExamGeneratorPageState> page_;
  std::unique_ptr<QWidget> window_;
};
