// The process's local clock set to a time zone of the test's choosing (an IANA name such as
// "Africa/Cairo", whose clocks skip the hour after midnight on the last Friday of April) for as
// long as the object lives; the zone it had before comes back after.
#pragma once
#include <QByteArray>

class LocalTimeZone {
 public:
  explicit LocalTimeZone(const char *ianaName);
  ~LocalTimeZone();
  LocalTimeZone(const LocalTimeZone &) = delete;
  LocalTimeZone &operator=(const LocalTimeZone &) = delete;

 private:
  bool hadZone_ = false;
  QByteArray previous_;
};
