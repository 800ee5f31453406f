// The main window destroyed from outside the app (a tool closing it by force, a window manager
// going away with its frames): on X11 the window's DestroyNotify ends the run as a closed window
// does, rather than leaving a process without a window. Other platforms end the run themselves,
// and there it does nothing. The watch ends with this object.
#pragma once
#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

class WindowDestroyedWatch : public QAbstractNativeEventFilter {
 public:
  explicit WindowDestroyedWatch(QWidget &window);

  bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

 private:
  QPointer<QWidget> window_;
};
