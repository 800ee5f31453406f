#include "platform/cloud/cloud_retry.h"

#include <QRandomGenerator>
#include <algorithm>

#include "platform/cloud/service_error.h"
#include "platform/core/http_client.h"

namespace cloud_retry {

namespace {

constexpr int kFirstDelayMs = 250;
constexpr int kLongestDelayMs = 4000;

std::function<double()> &randomSource() {
  static std::function<double()> source;
  return source;
}

double nextRandom() {
  const double value = randomSource() ? randomSource()() : QRandomGenerator::global()->generateDouble();
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace

bool mayRepeat(const Call &call, const HttpResponse &response) {
  if (call.repeatable == Repeatable::never || response.ok() || response.timedOut || response.tooLarge) return false;
  if (response.status == 0) {
    // No connection was made: nothing reached the service. A connection lost on the way may
    // have delivered the request.
    return response.unreachable || call.repeatable == Repeatable::always;
  }
  // A 400 refuses the request itself, whatever status it names (the account service's lockout
  // after many wrong passwords among them).
  if (response.status == 400) return false;
  const QString status = service_error::read(response).status;
  if (status == QLatin1String("RESOURCE_EXHAUSTED") || status == QLatin1String("UNAVAILABLE")) return true;
  if (status == QLatin1String("ABORTED")) return call.abortedApplyNothing;
  if (call.repeatable != Repeatable::always) return false;
  return status == QLatin1String("INTERNAL") || status == QLatin1String("DEADLINE_EXCEEDED") ||
         (status == QLatin1String("UNKNOWN") && response.status >= 500);
}

int waitBeforeRepeatMs(int repeat) {
  const int doublings = std::clamp(repeat - 1, 0, 8);
  const int delay = std::min(kLongestDelayMs, kFirstDelayMs << doublings);
  return static_cast<int>(delay * (0.5 + 0.5 * nextRandom()));
}

void setRandomForTesting(std::function<double()> random) { randomSource() = std::move(random); }

}  // namespace cloud_retry
