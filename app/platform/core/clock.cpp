#include "platform/core/clock.h"

#include <QCoroTimer>
#include <chrono>
#include <cmath>

namespace {
std::function<QDateTime()> &nowOverride() {
  static std::function<QDateTime()> fn;
  return fn;
}
double &timeScale() {
  static double scale = 1.0;
  return scale;
}
}  // namespace

QDateTime Clock::now() { return nowOverride() ? nowOverride()() : QDateTime::currentDateTime(); }

qint64 Clock::nowMs() { return now().toMSecsSinceEpoch(); }

QString Clock::isoLocal(const QDateTime &when) {
  return when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString Clock::isoUtcMicros(const QDateTime &when) {
  return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000Z");
}

int Clock::scaled(int milliseconds) { return static_cast<int>(std::lround(milliseconds * timeScale())); }

QCoro::Task<> Clock::sleep(int milliseconds) {
  co_await QCoro::sleepFor(std::chrono::milliseconds(scaled(milliseconds)));
}

void Clock::setNowForTesting(std::function<QDateTime()> fn) { nowOverride() = std::move(fn); }

void Clock::setFixedNowForTesting(const QDateTime &when) {
  nowOverride() = [when] { return when; };
}

void Clock::setTimeScaleForTesting(double scale) { timeScale() = scale; }

void Clock::resetForTesting() {
  nowOverride() = nullptr;
  timeScale() = 1.0;
}
