// An X server of the test's own (Xvfb), on the first display number free on this machine.
// When none can start, skipReason() says why.
#pragma once
#include <QProcess>
#include <QString>

class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer &) = delete;
  XServer &operator=(const XServer &) = delete;

  bool isRunning() const { return !display_.isEmpty(); }
  // ":N", for DISPLAY.
  const QString &display() const { return display_; }
  const QString &skipReason() const { return skipReason_; }

 private:
  QProcess process_;
  QString display_;
  QString skipReason_;
};
