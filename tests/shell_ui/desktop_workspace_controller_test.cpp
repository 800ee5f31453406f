/*
 * Checks the static controller that links the sidebar to the current shell, without building a
 * sidebar. Its state outlives any one object, so the tests cover who may replace or clear the tab
 * handler and what happens once its owner is destroyed.
 */
#include <QObject>

#include "shell/desktop_workspace_controller.h"
#include "shell_ui/shell_ui_test.h"

using Controller = DesktopWorkspaceController;

TEST_F(ShellUiTest, ToggleFlipsTheCollapseChoiceAndNotifies) {
  int changes = 0;
  QObject context;
  // Listening starts before the first toggle, so both flips are counted; the choice has to begin
  // as expanded.
  Controller::sidebarCollapsedNotifier().listen(&context, [&] { ++changes; });
  Controller::toggleSidebar();
  EXPECT_TRUE(Controller::sidebarCollapsedNotifier().value());
  Controller::toggleSidebar();
  EXPECT_FALSE(Controller::sidebarCollapsedNotifier().value());
  EXPECT_EQ(changes, 2);
}

TEST_F(ShellUiTest, TabSelectionReachesOnlyTheLiveHandler) {
  QList<int> seen;
  Controller::selectTab(2);  // nothing registered: a quiet no-op
  auto oldShell = std::make_unique<QObject>();
  QObject newShell;
  Controller::setTabSelectHandler([&](int i) { seen << 10 + i; }, oldShell.get());
  Controller::selectTab(1);
  // The successor registers before the old screen is torn down; the old one's clear must not
  // unhook it.
  Controller::setTabSelectHandler([&](int i) { seen << 20 + i; }, &newShell);
  Controller::clearTabSelectHandler(oldShell.get());
  oldShell.reset();
  Controller::selectTab(3);
  // 11 is 10 + 1 from the old handler and 23 is 20 + 3 from its successor.
  EXPECT_EQ(seen, (QList<int>{11, 23}));

  Controller::clearTabSelectHandler(&newShell);
  Controller::selectTab(4);
  EXPECT_EQ(seen.size(), 2);
}

TEST_F(ShellUiTest, AHandlerWhoseOwnerDiedIsSilentAndAnUnownedOneStays) {
  int calls = 0;
  auto owner = std::make_unique<QObject>();
  Controller::setTabSelectHandler([&](int) { ++calls; }, owner.get());
  owner.reset();
  Controller::selectTab(0);
  EXPECT_EQ(calls, 0);

  Controller::setTabSelectHandler([&](int) { ++calls; });
  QObject stranger;
  // Clearing with an owner that did not register the handler leaves it in place; clearing without
  // an owner removes it.
  Controller::clearTabSelectHandler(&stranger);
  Controller::selectTab(0);
  EXPECT_EQ(calls, 1);
  Controller::clearTabSelectHandler();
  Controller::selectTab(0);
  EXPECT_EQ(calls, 1);
}
