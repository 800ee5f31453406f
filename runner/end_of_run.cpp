#include "end_of_run.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

#include "desktop_services.h"
#include "platform/core/desktop_google_auth_service.h"
#include "platform/core/detached_task.h"
#include "platform/core/preferences.h"

namespace {
// The calls and deletions queued for the event loop that has ended: a task waiting on a screen
// that went resumes and finishes (it checks that its screen is gone), rather than being left
// suspended, and the widgets and listeners handed to deleteLater go while the services are
// still there. What they queue in turn runs in the same pass.
void runWhatIsQueued() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}  // namespace

void EndTheRun() {
  runWhatIsQueued();
  // A file written on a worker (a cache, a picture, a PDF) is finished rather than cut off, and
  // what waited for it on this thread runs.
  QThreadPool::globalInstance()->waitForDone();
  runWhatIsQueued();
  Preferences::flush();
  runDetached(DesktopGoogleAuthService::cancelPending());
  EndDesktopServices(Platform::uninstall());
  // What the services wrote as they ended.
  Preferences::flush();
}
