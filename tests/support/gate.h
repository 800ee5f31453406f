// Work that ends only when the test says so: a coroutine awaits `opened`, the test calls
// release(). Unlike a timer's private timeout signal, its signal carries no private tag, which
// the signal awaiter's queued copy of the arguments cannot hold.
#pragma once
#include <QObject>

class Gate : public QObject {
  Q_OBJECT
 public:
  bool open = false;
  void release() {
    open = true;
    emit opened();
  }
 signals:
  void opened();
};
