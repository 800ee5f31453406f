/*
 * Holds one process-wide counter callback and passes each counted action to it, dropping the
 * action while none is set.
 */
#include "booking/booking_usage.h"

namespace booking_usage {
namespace {
Counter &counter() {
  static Counter installed;
  return installed;
}
}  // namespace

void setCounter(Counter installed) { counter() = std::move(installed); }

void count(const QString &action, const QString &teacherSlug) {
  if (counter()) counter()(action, teacherSlug);
}
}  // namespace booking_usage
