#include "shell/desktop_workspace_controller.h"

#include <QPointer>

namespace {
struct TabSelectHook {
  std::function<void(int)> handler;
  QPointer<const QObject> owner;
  bool owned = false;

  bool live() const { return handler && (!owned || owner); }
};

TabSelectHook &hook() {
  static TabSelectHook current;
  return current;
}
}  // namespace

Observable<bool> &DesktopWorkspaceController::sidebarCollapsedNotifier() {
  static Observable<bool> collapsed{false};
  return collapsed;
}

void DesktopWorkspaceController::toggleSidebar() {
  sidebarCollapsedNotifier().set(!sidebarCollapsedNotifier().value());
}

void DesktopWorkspaceController::setTabSelectHandler(std::function<void(int)> handler, const QObject *owner) {
  hook() = TabSelectHook{std::move(handler), owner, owner != nullptr};
}

void DesktopWorkspaceController::clearTabSelectHandler(const QObject *owner) {
  if (owner && hook().owner != owner) return;
  hook() = TabSelectHook{};
}

void DesktopWorkspaceController::selectTab(int index) {
  if (!hook().live()) return;
  // A copy: the handler may replace itself while it runs.
  const std::function<void(int)> handler = hook().handler;
  handler(index);
}

void DesktopWorkspaceController::resetForTesting() {
  sidebarCollapsedNotifier().set(false);
  hook() = TabSelectHook{};
}
