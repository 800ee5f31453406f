#include "support/local_time_zone.h"

#include <ctime>

#include <QtGlobal>

LocalTimeZone::LocalTimeZone(const char *ianaName)
    : hadZone_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ")) {
  qputenv("TZ", ianaName);
  tzset();
}

LocalTimeZone::~LocalTimeZone() {
  if (hadZone_) {
    qputenv("TZ", previous_);
  } else {
    qunsetenv("TZ");
  }
  tzset();
}
