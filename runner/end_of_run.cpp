#include "end_of_run.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThreadPool>

#include "desktop_services.h"
#include "platform/core/desktop_google_auth_service.h"
#include "platform/core/detached_task.h"
#include "platform/core/preferences.h"

void EndTheRun() {
  // Widgets and listeners the closing screens handed to deleteLater still hold services.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // A file written on a worker (a cache, a picture, a PDF) is finished rather than cut off.
  QThreadPool::globalInstance()->waitForDone();
  Preferences::flush();
  runDetached(DesktopGoogleAuthService::cancelPending());
  EndDesktopServices(Platform::uninstall());
  // What the services wrote as they ended.
  Preferences::flush();
}
