// Opens the generator screen on a fresh root and lets its start-up work (the stored branding,
// the question-bank merge) finish, as it does once the screen is shown.
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "exam_generator/ai_exam_generator_page.h"
#include "platform/core/preferences.h"
#include "platform/ui/snack_bar.h"
#include "support/test_root.h"
#include "support/waits.h"

class GeneratorPageTest : public PlatformTest {
 protected:
  void SetUp() override {
    SnackBar::resetForTesting();
    // The studio tour opens over a shown screen unless this is set; tests of the tour clear it.
    Preferences::setBool(QStringLiteral("vespra_seen_exam_studio_tour_v2"), true);
  }

  static std::unique_ptr<AiExamGeneratorPage> open(AiExamGeneratorInputs inputs = {}) {
    auto page = std::make_unique<AiExamGeneratorPage>(std::move(inputs));
    page->resize(1100, 820);
    settle();
    return page;
  }

  static void settle() {
    EXPECT_TRUE(eventually([] { return ComprehensiveCurriculumBank::isMergedWithJsonBanks(); }));
    runQueuedWork();
  }

  // An edit the way every editor makes one: one new revision of the exam.
  static void editFirstTitle(AiExamGeneratorPageState &state, const QString &title) {
    state.editExam([&](EditableExamState &exam) { exam.question(1).title = title; });
  }
};
