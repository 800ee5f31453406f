// Shared set-up of the studio tool tests: the light theme, short animations, a shown window to
// lay sheets over, and a generator page state with a fresh exam of the grade asked for.
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <memory>

#include "curriculum/question_bank_hub_service.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "platform/core/clock.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "support/coro.h"
#include "support/qt_events.h"
#include "support/test_root.h"
#include "support/waits.h"

class StudioToolsTest : public PlatformTest {
 protected:
  void SetUp() override {
    Clock::setTimeScaleForTesting(0.01);
    AppTheme::apply(*qApp, false);
    SnackBar::resetForTesting();
    window_ = std::make_unique<QWidget>();
    window_->resize(900, 900);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    runTask(QuestionBankHubService::ensureExamBankMerged());
  }
  void TearDown() override {
    window_.reset();
    page_.reset();
  }

  AiExamGeneratorPageState &openPage(const char *grade, int unit = 1) {
    page_ = std::make_unique<AiExamGeneratorPageState>(AiExamGeneratorInputs{QString::fromLatin1(grade), unit, {}, {}});
    page_->start();
    runQueuedWork();  // the stored branding joins on the event loop
    return *page_;
  }

  template <typename Sheet>
  Sheet *sheet() {
    settleUi();
    return window_->findChild<Sheet *>();
  }
  template <typename Sheet>
  bool closes() {
    return eventually([this] { return window_->findChild<Sheet *>() == nullptr; });
  }

  template <typename T = QAbstractButton>
  static T *find(QWidget *root, const QString &name) {
    return root ? root->findChild<T *>(name) : nullptr;
  }
  static void click(QWidget *root, const QString &name) {
    QAbstractButton *button = find(root, name);
    ASSERT_TRUE(button) << name.toStdString();
    button->click();
    runQueuedWork();  // and the rows a change replaced are gone
  }

  std::unique_ptr<QWidget> window_;
  std::unique_ptr<AiExamGeneratorPageState> page_;
};
