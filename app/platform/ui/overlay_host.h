// Where floating pieces (bottom sheets, snack bars) are laid over the window. By default that
// is the whole window; the shell marks its content area so that the title bar stays uncovered.
#pragma once
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

class OverlayHost {
 public:
  // Marks a widget as the area overlays cover for everything shown inside it.
  static void mark(QWidget *area);
  // The nearest marked ancestor of from (itself included), else its window; null for null.
  static QWidget *of(QWidget *from);
};

// Calls relayout whenever the watched host changes size, for as long as both objects live.
class HostResizeWatcher : public QObject {
 public:
  HostResizeWatcher(QWidget *host, QObject *owner, std::function<void()> relayout);

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  QPointer<QWidget> host_;
  std::function<void()> relayout_;
};
