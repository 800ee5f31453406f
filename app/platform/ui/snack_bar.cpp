#include "platform/ui/snack_bar.h"

#include <QApplication>

#include "platform/ui/snack_bar_widget.h"

namespace {
struct SnackBarState {
  QPointer<QWidget> host;
  QPointer<SnackBarWidget> shown;
  bool shownHasAction = false;
  std::optional<SnackBarMessage> last;
};

SnackBarState &state() {
  static SnackBarState s;
  return s;
}
}  // namespace

void SnackBar::show(const QString &text, SnackBarKind kind, int durationMs, const QString &actionLabel,
                    std::function<void()> action) {
  const bool waits = durationMs == untilDismissed && !actionLabel.isEmpty() && action;
  SnackBarMessage message{text, kind, durationMs > 0 ? durationMs : defaultDurationMs, actionLabel, waits};
  state().last = message;
  hide();
  QWidget *host = state().host ? state().host.data() : QApplication::activeWindow();
  if (!host) return;
  state().shownHasAction = !message.actionLabel.isEmpty() && action;
  state().shown = new SnackBarWidget(host, message, std::move(action));
}

void SnackBar::hide() {
  if (state().shown) {
    state().shown->hide();
    state().shown->deleteLater();
  }
  state().shown = nullptr;
}

void SnackBar::dismissBarWithAction() {
  if (state().shownHasAction) hide();
}

void SnackBar::setHost(QWidget *window) { state().host = window; }

std::optional<SnackBarMessage> SnackBar::lastShown() { return state().last; }

QWidget *SnackBar::current() {
  SnackBarWidget *shown = state().shown;
  return shown && shown->isVisible() ? shown : nullptr;
}

void SnackBar::resetForTesting() {
  hide();
  state() = SnackBarState{};
}
