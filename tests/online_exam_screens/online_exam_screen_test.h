// The window the online exam screen tests show their pages in: a root navigator on the
// installed cloud services, with snack bars on it.
#pragma once
#include <QApplication>
#include <QTest>
#include <memory>

#include "online_exams/online_exam_test.h"
#include "platform/core/clock.h"
#include "platform/core/platform_services.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "support/qt_events.h"
#include "teacher_accounts/teacher_auth_service.h"

class OnlineExamScreenTest : public OnlineExamTest {
 protected:
  // timeScale: how the clock scales the screens' timers (small: animations end at once).
  void showScreens(double timeScale) {
    Clock::setTimeScaleForTesting(timeScale);
    // The sign-in state the screens read goes through the installed cloud services.
    PlatformServices services;
    Cloud::installInto(services);
    Platform::install(services);
    AppTheme::apply(*qApp, false);
    SnackBar::resetForTesting();
    navigator_ = std::make_unique<Navigator>();
    navigator_->resize(1100, 900);
    navigator_->push(new QWidget);
    Navigator::setRoot(navigator_.get());
    navigator_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(navigator_.get()));
    SnackBar::setHost(navigator_.get());
  }
  void closeScreens() {
    TeacherAuthService::currentProfileNotifier().set(std::nullopt);
    Navigator::setRoot(nullptr);
    navigator_.reset();
    flushDeletes();
  }
  static QString snackText() { return SnackBar::lastShown() ? SnackBar::lastShown()->text : QString(); }

  std::unique_ptr<Navigator> navigator_;
};
