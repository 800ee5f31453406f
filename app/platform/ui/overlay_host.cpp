#include "platform/ui/overlay_host.h"

#include <QEvent>

namespace {
constexpr const char *kHostProperty = "tarnaveloOverlayHost";
}

void OverlayHost::mark(QWidget *area) {
  if (area) area->setProperty(kHostProperty, true);
}

QWidget *OverlayHost::of(QWidget *from) {
  for (QWidget *w = from; w; w = w->parentWidget()) {
    if (w->property(kHostProperty).toBool()) return w;
    if (w->isWindow()) return w;
  }
  return nullptr;
}

HostResizeWatcher::HostResizeWatcher(QWidget *host, QObject *owner, std::function<void()> relayout)
    : QObject(owner), host_(host), relayout_(std::move(relayout)) {
  if (host) host->installEventFilter(this);
}

bool HostResizeWatcher::eventFilter(QObject *watched, QEvent *event) {
  if (watched == host_ && event->type() == QEvent::Resize) relayout_();
  return false;
}
