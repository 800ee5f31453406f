// Shared set-up of the exam generator sheet tests: the light theme, short animations, a shown
// window to lay the sheets over and a generator page with a fresh p6 exam.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "curriculum/question_bank_hub_service.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/core/clock.h"
#include "platform/ui/app_theme.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

class SheetTest : public PlatformTest {
 protected:
  void SetUp() override {
    Clock::setTimeScaleForTesting(0.01);
    AppTheme::apply(*qApp, false);
    window_ = std::make_unique<QWidget>();
    window_->resize(760, 900);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    page_ = std::make_unique<AiExamGeneratorPageState>(AiExamGeneratorInputs{QStringLiteral("p6"), 1, {}, {}});
    // The page merges the question banks and reads the stored branding once it is open; both
    // settle before a test counts rebuilds.
    runTask(QuestionBankHubService::ensureExamBankMerged());
    page_->start();
    runQueuedWork();
    QObject::connect(page_.get(), &AiExamGeneratorPageState::examChanged, [this] { ++rebuilds_; });
  }
  void TearDown() override {
    window_.reset();
    page_.reset();
  }

  // The open sheet of that type once it has slid in, or null.
  template <typename Sheet>
  Sheet *openSheet() {
    settleUi();
    return window_->findChild<Sheet *>();
  }

  template <typename Sheet>
  bool closes() {
    return eventually([this] { return window_->findChild<Sheet *>() == nullptr; });
  }

  // A hand edit that any rebuild of the exam drops.
  void editExam() {
    page_->editExamQuietly([](EditableExamState &exam) { exam.question(1).title = QStringLiteral("Edited by hand"); });
  }
  bool examKeepsEdit() const { return page_->exam()->question(1).title == QStringLiteral("Edited by hand"); }

  std::unique_ptr<QWidget> window_;
  std::unique_ptr<AiExamGeneratorPageState> page_;
  int rebuilds_ = 0;
};
