// A home shell on a shown root navigator, as the app has it, and the ways to read what an
// opener showed: the page now on top, the sheet over the window, the snack bar.
#pragma once
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <memory>

#include "platform/core/clock.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "services/grade_preference_service.h"
#include "shell/library_shell.h"
#include "shell/screen_openers.h"
#include "studio/teacher_studio_home_state.h"
#include "studio_screens/teacher_studio_home_page.h"
#include "services/user_role_service.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"

class ShellToolsTest : public PlatformTest {
 protected:
  void SetUp() override {
    UserRoleService::resetForTesting();
    GradePreferenceService::resetForTesting();
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    Clock::setTimeScaleForTesting(0.01);
    navigator_ = std::make_unique<Navigator>();
    Navigator::setRoot(navigator_.get());
    SnackBar::setHost(navigator_.get());
    navigator_->resize(1200, 800);
  }
  void TearDown() override {
    SnackBar::resetForTesting();
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    navigator_.reset();
  }

  LibraryShell *openShell(const char *role) {
    runTask(UserRoleService::setRole(user_role::fromStored(QString::fromLatin1(role))));
    auto *shell = new LibraryShell;
    navigator_->replaceRoot(shell);
    navigator_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(navigator_.get()));
    EXPECT_TRUE(eventually([&] { return !shell->isLoading(); }));
    settleUi();
    return shell;
  }

  // The shell may build its tabs again (a reload after a screen closed): the studio of the
  // moment, once it has loaded the stored position.
  TeacherStudioHomePage *studio() const {
    TeacherStudioHomePage *page = nullptr;
    EXPECT_TRUE(eventually([&] {
      page = navigator_->findChild<TeacherStudioHomePage *>();
      return page && page->state()->loaded();
    }));
    return page;
  }

  // The title of the page above the shell, empty when the shell is still on top.
  QString pushedTitle() const {
    if (navigator_->depth() < 2) return {};
    // A finished screen names itself by its window title, else by its object name.
    const QString title = navigator_->current()->windowTitle();
    return title.isEmpty() ? QLatin1Char('<') + navigator_->current()->objectName() + QLatin1Char('>') : title;
  }
  // The title of the sheet open over the window, empty when none is.
  QString sheetTitle() const {
    for (BottomSheetOverlay *overlay : navigator_->findChildren<BottomSheetOverlay *>()) {
      // A finished sheet names itself by its object name.
      if (overlay->findChild<QWidget *>(QStringLiteral("onlineExamJoinSheet")))
        return QStringLiteral("<onlineExamJoinSheet>");
    }
    return {};
  }
  // Closes every open sheet, as a click outside it would, and waits until they are gone.
  void closeSheets() {
    for (BottomSheetOverlay *overlay : navigator_->findChildren<BottomSheetOverlay *>()) {
      QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(3, 3));
    }
    EXPECT_TRUE(eventually([&] { return navigator_->findChildren<BottomSheetOverlay *>().isEmpty(); }));
  }
  QString snackText() const {
    const auto shown = SnackBar::lastShown();
    return shown ? shown->text : QString();
  }
  QPushButton *button(const char *name) const {
    return navigator_->findChild<QPushButton *>(QString::fromLatin1(name));
  }

  std::unique_ptr<Navigator> navigator_;
};
