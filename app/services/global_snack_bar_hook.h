// The process-wide snack bar that services without a screen of their own use. The start-up
// installs it once the root window exists; before that, calls do nothing.
#pragma once
#include <QString>
#include <functional>

using SnackBarAction = std::function<void()>;
using SnackBarHook = std::function<void(const QString &message, const QString &actionLabel, SnackBarAction onAction)>;

class GlobalSnackBarHook {
 public:
  static void install(SnackBarHook hook);
  static bool isInstalled();
  // Shows the message; the action appears only when both a label and a callback are given.
  static void show(const QString &message, const QString &actionLabel = {}, SnackBarAction onAction = {});
};
