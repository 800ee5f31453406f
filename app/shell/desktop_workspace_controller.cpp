#include "shell/desktop_workspace_controller.h"

namespace {
std::function<void(int)> &handler() {
  static std::function<void(int)> h;
  return h;
}
}  // namespace

Observable<bool> &DesktopWorkspaceController::sidebarCollapsedNotifier() {
  static Observable<bool> collapsed{false};
  return collapsed;
}

void DesktopWorkspaceController::toggleSidebar() {
  sidebarCollapsedNotifier().set(!sidebarCollapsedNotifier().value());
}

void DesktopWorkspaceController::setTabSelectHandler(std::function<void(int)> h) { handler() = std::move(h); }

void DesktopWorkspaceController::clearTabSelectHandler() { handler() = nullptr; }

void DesktopWorkspaceController::selectTab(int index) {
  if (handler()) handler()(index);
}
