#include "shell/app_entry.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include "platform/detached_task.h"
#include "platform/ui/snack_bar.h"
#include "shell/global_snack_bar_hook.h"
#include "shell/startup_sequence.h"
#include "shell/vespra_app.h"

namespace {
QCoro::Task<> startUp(QPointer<QMainWindow> window) {
  co_await StartupSequence::run();
  if (!window) co_return;
  SnackBar::setHost(window);
  GlobalSnackBarHook::install([](const QString &message, const QString &label, SnackBarAction action) {
    SnackBar::show(message, SnackBarKind::info, SnackBar::defaultDurationMs, label, std::move(action));
  });
  window->setCentralWidget(new VespraApp(window));
}
}  // namespace

void runApplication(QMainWindow &window, const QStringList &arguments) {
  Q_UNUSED(arguments);  // the app has no command-line options
  QApplication::setLayoutDirection(Qt::RightToLeft);
  runDetached(startUp(QPointer<QMainWindow>(&window)));
}
