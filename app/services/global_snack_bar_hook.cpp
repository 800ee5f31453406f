#include "services/global_snack_bar_hook.h"

namespace {
SnackBarHook &installed() {
  static SnackBarHook hook;
  return hook;
}
}  // namespace

void GlobalSnackBarHook::install(SnackBarHook hook) { installed() = std::move(hook); }

bool GlobalSnackBarHook::isInstalled() { return static_cast<bool>(installed()); }

void GlobalSnackBarHook::show(const QString &message, const QString &actionLabel, SnackBarAction onAction) {
  if (!installed()) return;
  if (actionLabel.isEmpty() || !onAction) {
    installed()(message, {}, {});
    return;
  }
  installed()(message, actionLabel, std::move(onAction));
}
