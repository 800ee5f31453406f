// The floating snack bar: one short message at the bottom centre of the window. Any code may
// show one, including services without a screen, through the one process-wide host.
//
// A new message replaces the one on show instead of queueing behind it: a queue of 4 s bars
// would keep the latest news waiting behind stale ones.
#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// warning: something happened by itself that the user should notice (a time limit ran out).
// brand: the bar of the services without a screen (a file saved, a text copied), on the brand's
// navy with its words in bold and its action in pale amber.
enum class SnackBarKind { info, success, error, warning, brand };

struct SnackBarMessage {
  QString text;
  SnackBarKind kind = SnackBarKind::info;
  int durationMs = 0;
  QString actionLabel;
  bool staysUntilDismissed = false;
};

class SnackBar {
 public:
  static constexpr int defaultDurationMs = 4000;
  // For small confirmations ("saved", "copied").
  static constexpr int shortDurationMs = 2000;
  // For a bar with an action that waits for the user: it stays until the action is pressed,
  // the bar is closed or the page changes.
  static constexpr int untilDismissed = -1;

  // Every bar hides after durationMs (scaled by the clock's test time scale; another
  // non-positive value means the default), a bar with an action too, where the user can also
  // close it at once. Only a bar with an action shown untilDismissed waits; one without an
  // action has no way to be closed and takes the default.
  static void show(const QString &text, SnackBarKind kind = SnackBarKind::info, int durationMs = defaultDurationMs,
                   const QString &actionLabel = {}, std::function<void()> action = {});
  static void hide();
  // Closes a bar with an action, waiting or timed: the user went to another page, and its
  // action belongs to the page it was shown on.
  static void dismissBarWithAction();

  // The window snack bars appear on; without one, the active window is used.
  static void setHost(QWidget *window);

  // What was last asked to show, and the bar now on screen (null when none).
  static std::optional<SnackBarMessage> lastShown();
  static QWidget *current();

  static void resetForTesting();
};
