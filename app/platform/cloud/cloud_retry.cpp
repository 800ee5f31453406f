#include "platform/cloud/cloud_retry.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>

#include "platform/cloud/service_error.h"
#include "platform/core/clock.h"
#include "platform/core/http_client.h"
#include "platform/core/json.h"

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

// The canonical status of a failed answer, or of the error element streamed in a completed one.
QString statusOf(const HttpResponse &response) { return service_error::read(response).status; }

bool isStatus(const QString &status, const char *name) { return status == QLatin1String(name); }

}  // namespace

bool carriesStreamedError(const HttpResponse &response) {
  if (!response.ok()) return false;
  const std::optional<Json> answer = response.json();
  if (!answer || !answer->is_array()) return false;
  return std::any_of(answer->begin(), answer->end(),
                     [](const Json &element) { return element.is_object() && element.contains("error"); });
}

bool outcomeUnknown(const HttpResponse &response) {
  if (response.timedOut) return true;
  if (response.tooLarge) return false;
  // A transfer that broke: never made (nothing reached the service), or lost on the way.
  if (!response.error.isEmpty()) return !response.unreachable;
  return response.status >= 500;
}

bool mayRepeat(const Call &call, const HttpResponse &response) {
  if (call.repeatable == Repeatable::never || response.timedOut || response.tooLarge) return false;
  if (response.ok() && !carriesStreamedError(response)) return false;
  const bool changesNothing = call.repeatable == Repeatable::always;
  const bool safe = changesNothing || call.repeatable == Repeatable::safely;
  if (!response.error.isEmpty()) {
    // No connection was made: nothing reached the service. A connection lost on the way, or a
    // transfer cut after its header, may have delivered the request.
    return response.unreachable || safe;
  }
  // A 400 refuses the request itself, whatever status it names (the account service's lockout
  // after many wrong passwords among them).
  if (response.status == 400) return false;
  const QString status = statusOf(response);
  // Over a quota: refused before anything was done.
  if (isStatus(status, "RESOURCE_EXHAUSTED")) return true;
  if (isStatus(status, "ABORTED")) return call.abortedApplyNothing;
  if (!safe) return false;
  // The service failed on the call, perhaps after applying it: only what is safe to repeat goes again.
  return isStatus(status, "UNAVAILABLE") || isStatus(status, "INTERNAL") || isStatus(status, "DEADLINE_EXCEEDED") ||
         (isStatus(status, "UNKNOWN") && response.status >= 500);
}

int askedWaitMs(const HttpResponse &response) {
  const QByteArray value = response.header("Retry-After").trimmed();
  if (value.isEmpty()) return 0;
  bool isNumber = false;
  const qint64 seconds = value.toLongLong(&isNumber);
  if (isNumber) return static_cast<int>(std::clamp<qint64>(seconds, 0, 24 * 3600) * 1000);
  const QDateTime when = QDateTime::fromString(QString::fromLatin1(value), Qt::RFC2822Date);
  if (!when.isValid()) return 0;
  return static_cast<int>(std::clamp<qint64>(when.toMSecsSinceEpoch() - Clock::nowMs(), 0, 24 * 3600 * 1000LL));
}

int waitBeforeRepeatMs(int repeat) {
  const int doublings = std::clamp(repeat - 1, 0, 8);
  const int delay = std::min(kLongestDelayMs, kFirstDelayMs << doublings);
  return static_cast<int>(delay * (0.5 + 0.5 * nextRandom()));
}

void setRandomForTesting(std::function<double()> random) { randomSource() = std::move(random); }

}  // namespace cloud_retry
