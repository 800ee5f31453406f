// The desktop layout state shared by the frame, the shell and the sidebar: whether the user
// collapsed the sidebar, and the way keyboard shortcuts reach the home screen's tabs.
#pragma once
#include <QObject>
#include <functional>

#include "platform/core/observable.h"

class DesktopWorkspaceController {
 public:
  // The user's choice; start-up loads and stores it. A narrow window collapses the sidebar on
  // top of this without changing it.
  static Observable<bool> &sidebarCollapsedNotifier();
  static void toggleSidebar();

  // The live home screen registers itself here. With an owner, the handler goes silent once the
  // owner is destroyed, and only that owner's clear removes it: a home screen replaced by a new
  // one must not, while it is torn down, unhook its successor.
  static void setTabSelectHandler(std::function<void(int)> handler, const QObject *owner = nullptr);
  // Without an owner, clears whatever is set.
  static void clearTabSelectHandler(const QObject *owner = nullptr);
  // Calls the handler with index when one is set; does nothing otherwise.
  static void selectTab(int index);

  static void resetForTesting();
};
