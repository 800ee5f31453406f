#include "window_destroyed_watch.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "runner_log.h"

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <xcb/xcb.h>
#define TARNAVELO_X11_EVENTS 1
#endif

WindowDestroyedWatch::WindowDestroyedWatch(QWidget &window) : window_(&window) {
  if (QGuiApplication::platformName() == QLatin1String("xcb"))
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool WindowDestroyedWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) {
  Q_UNUSED(result);
#ifdef TARNAVELO_X11_EVENTS
  if (eventType != "xcb_generic_event_t" || !window_) return false;
  const auto *event = static_cast<const xcb_generic_event_t *>(message);
  // Only the server's own notice counts: one another client sent has the high bit set.
  if (event->response_type != XCB_DESTROY_NOTIFY) return false;
  const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
  if (destroyed->window != window_->internalWinId()) return false;
  qCInfo(lcRunner) << "Runner: the main window was destroyed from outside; the run ends";
  QCoreApplication::quit();
#else
  Q_UNUSED(eventType);
  Q_UNUSED(message);
#endif
  return false;
}
