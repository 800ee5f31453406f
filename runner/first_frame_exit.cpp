#include "first_frame_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace {
class FirstFrameWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // The paint that follows this event is the frame; the process ends on the next turn of the
      // event loop, before anything queued behind the frame runs, and without the teardown.
      QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool seen_ = false;
};
}  // namespace

void ExitAtFirstFrameIfMeasuring(QWidget &window) {
  if (qEnvironmentVariableIsEmpty("TARNAVELO_EXIT_AT_FIRST_FRAME")) return;
  window.installEventFilter(new FirstFrameWatch(&window));
}
