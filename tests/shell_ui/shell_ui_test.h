// Shared set-up of the shell screen tests: fresh services, the light theme, short animations,
// and a shown window of a given size to put a screen in.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QTest>
#include <QWidget>
#include <memory>

#include "platform/core/clock.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/snack_bar.h"
#include "shell/desktop_workspace_controller.h"
#include "services/grade_preference_service.h"
#include "shell/onboarding_role_selection_page.h"
#include "services/user_role_service.h"
#include "support/test_root.h"

class ShellUiTest : public PlatformTest {
 protected:
  void SetUp() override {
    UserRoleService::resetForTesting();
    GradePreferenceService::resetForTesting();
    DesktopWorkspaceController::resetForTesting();
    OnboardingRoleSelectionPage::setAccountHooks({});
    Clock::setTimeScaleForTesting(0.01);
    AppTheme::apply(*qApp, false);
  }
  void TearDown() override {
    window_.reset();
    SnackBar::resetForTesting();
    OnboardingRoleSelectionPage::setAccountHooks({});
    DesktopWorkspaceController::resetForTesting();
    AppTheme::apply(*qApp, false);
  }

  // A shown window of the given size whose row layout holds the widgets added to it.
  QWidget *window(int width, int height = 700) {
    window_ = std::make_unique<QWidget>();
    auto *row = new QHBoxLayout(window_.get());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    window_->resize(width, height);
    return window_.get();
  }
  void show() {
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  std::unique_ptr<QWidget> window_;
};
