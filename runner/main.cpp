// The desktop runner: prepares the process, makes sure it is the one copy running on its data
// folder, opens the main window at its first frame, creates the platform services, hands them
// to the app, runs the event loop and ends the run in order, however the window was closed.
#include <QApplication>
#include <QScreen>

#include "desktop_services.h"
#include "display_loss.h"
#include "end_of_run.h"
#include "entrypoint_arguments.h"
#include "first_frame_exit.h"
#include "host_window.h"
#include "initial_frame.h"
#include "platform/core/folders.h"
#include "platform/ui/app_fonts.h"
#include "quit_signals.h"
#include "session_end.h"
#include "shell/app_entry.h"
#include "single_instance.h"
#include "window_destroyed_watch.h"
#include "windows_console.h"

#ifdef Q_OS_WIN
#include <objbase.h>
#endif

namespace {
InitialFrame frameForPrimaryScreen() {
  const QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen) return ComputeInitialFrame(std::nullopt, 96);
  const double ratio = screen->devicePixelRatio();
  const QRect area = screen->availableGeometry();
  // Qt reports the work area in device-independent pixels; the frame rule starts from
  // physical pixels and the monitor's DPI.
  const WorkArea physical{static_cast<int>(area.left() * ratio), static_cast<int>(area.top() * ratio),
                          static_cast<int>((area.left() + area.width()) * ratio),
                          static_cast<int>((area.top() + area.height()) * ratio)};
  return ComputeInitialFrame(physical, 96.0 * ratio);
}

QStringList toStringList(const QList<QByteArray> &utf8) {
  QStringList out;
  for (const QByteArray &a : utf8) out << QString::fromUtf8(a);
  return out;
}
}  // namespace

int main(int argc, char **argv) {
  AttachToParentConsole();
#ifdef Q_OS_WIN
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
#endif
  const QList<QByteArray> arguments = CollectEntrypointArguments(ProcessCommandLine(argc, argv));

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Tarnavelo"));
  QApplication::setOrganizationName(QStringLiteral("Tarnavelo"));
  QApplication::setApplicationVersion(QStringLiteral("2.0.0+78"));
  QApplication::setLayoutDirection(Qt::RightToLeft);
  if (!QGuiApplication::primaryScreen()) return 1;
  // Before anything opens the data folder's files: a second copy on them would lose one
  // copy's changes to the other's.
  SingleInstance instance(Folders::appData());
  if (!instance.claim()) return 0;
  QuitOnSessionSignals();
  SaveWhenTheSessionEnds(application);
  // While the window and the services are made; the theme is the first to ask for a family.
  AppFonts::listInstalledInBackground();

  int exitCode = 0;
  {
    HostWindow window;
    const InitialFrame frame = frameForPrimaryScreen();
    window.setGeometry(frame.x, frame.y, frame.width, frame.height);
    if (!window.winId()) return 1;
    instance.setWindow(window);
    WindowDestroyedWatch destroyedWatch(window);

    Platform::install(CreateDesktopServices());
    EndInOrderIfTheDisplayIsLost([&instance] {
      EndTheRun();
      instance.release();
    });
    runApplication(window, toStringList(arguments));
    ExitAtFirstFrameIfMeasuring(window);
    window.showAtFirstFrame();
    exitCode = application.exec() == 0 ? 0 : 1;
  }  // the screens go first, while the services they use are still there
  DisarmDisplayLossEnd();
  EndTheRun();
#ifdef Q_OS_WIN
  CoUninitialize();
#endif
  return exitCode;
}
