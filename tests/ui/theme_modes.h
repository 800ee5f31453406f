// The check a kit test runs on a look that must follow a switch between light and dark.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <functional>

#include "platform/ui/app_theme.h"

// Shows the window, then runs the checks in light, dark and light again, each time after the
// switch and with that mode's colours: a look is seen to follow the switch both ways.
inline void checkInEveryMode(QWidget &window, const std::function<void(const ThemeColors &c, bool dark)> &check) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const bool dark : {false, true, false}) {
    AppTheme::apply(*qApp, dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    check(AppTheme::colors(dark), dark);
  }
}
