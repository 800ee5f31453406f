// The sidebar's collapsed state and tab selection from the keyboard shortcuts.
#pragma once
#include <functional>

#include "platform/ui/observable.h"

class DesktopWorkspaceController {
 public:
  static Observable<bool> &sidebarCollapsedNotifier();
  static void toggleSidebar();
  static void setTabSelectHandler(std::function<void(int)> handler);
  static void clearTabSelectHandler();
  static void selectTab(int index);
};
