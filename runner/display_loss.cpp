#include "display_loss.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "runner_log.h"

namespace {
std::function<void()> &pendingEnd() {
  static std::function<void()> end;
  return end;
}

QtMessageHandler &previousHandler() {
  static QtMessageHandler previous = nullptr;
  return previous;
}

// Qt's words, from its X11 platform plugin, for a connection to the display that broke (both
// its own check and its I/O error handler); it calls exit() right after them.
bool saysTheDisplayIsLost(QtMsgType type, const QString &message) {
  return type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"));
}

void watch(QtMsgType type, const QMessageLogContext &context, const QString &message) {
  if (previousHandler()) previousHandler()(type, context, message);
  if (!saysTheDisplayIsLost(type, message)) return;
  std::function<void()> end = std::move(pendingEnd());
  pendingEnd() = nullptr;
  static bool ending = false;
  if (!end && !ending) return;  // the run had ended in order already: Qt's own exit follows
  // A step of the end that meets the broken connection again only leaves.
  if (end) {
    ending = true;
    qCWarning(lcRunner) << "Runner: the display was lost; the run ends in order before the process leaves";
    end();
  }
  std::fflush(nullptr);
  // What exit() would destroy next belongs to an application that is still running.
  std::_Exit(1);
}
}  // namespace

void EndInOrderIfTheDisplayIsLost(std::function<void()> endTheRun) {
  pendingEnd() = std::move(endTheRun);
  static const bool installed = [] {
    previousHandler() = qInstallMessageHandler(watch);
    return true;
  }();
  Q_UNUSED(installed);
}

void DisarmDisplayLossEnd() { pendingEnd() = nullptr; }
