#include "booking/admin_pin.h"

#include <QStringList>
#include <algorithm>

#include "platform/cloud/password_hash.h"
#include "platform/core/clock.h"

namespace admin_pin {
namespace {
constexpr qint64 kFirstWaitMs = 1000;
constexpr qint64 kLongestWaitMs = 60000;

struct Attempts {
  int wrong = 0;
  qint64 nextAllowedMs = 0;
};
Attempts &attempts() {
  static Attempts state;
  return state;
}

int secondsUntil(qint64 ms) { return int((std::max<qint64>(0, ms - Clock::nowMs()) + 999) / 1000); }
}  // namespace

QString hash(const QString &pin) {
  const password_hash::Hashed hashed = password_hash::hash(pin.trimmed());
  return QString::fromLatin1(hashPrefix) + QString::number(hashed.iterations) + QLatin1Char('$') +
         QString::fromLatin1(hashed.saltHex) + QLatin1Char('$') + QString::fromLatin1(hashed.hashHex);
}

bool isHashForm(const QString &stored) { return stored.trimmed().startsWith(QLatin1String(hashPrefix)); }

bool matches(const QString &typed, const QString &stored) {
  const QString value = stored.trimmed();
  if (!isHashForm(value)) return !value.isEmpty() && typed.trimmed() == value;
  const QStringList parts = value.mid(int(qstrlen(hashPrefix))).split(QLatin1Char('$'));
  if (parts.size() != 3) return false;
  bool ok = false;
  const int rounds = parts[0].toInt(&ok);
  if (!ok || rounds < 1 || rounds > 1000000) return false;
  return password_hash::verify(typed.trimmed(), {parts[2].toLatin1(), parts[1].toLatin1(), rounds});
}

Check attempt(const QString &typed, const QString &stored) {
  Attempts &state = attempts();
  if (Clock::nowMs() < state.nextAllowedMs) return {Verdict::tooSoon, secondsUntil(state.nextAllowedMs)};
  if (matches(typed, stored)) {
    state = {};
    return {Verdict::accepted, 0};
  }
  ++state.wrong;
  const qint64 wait = std::min(kLongestWaitMs, kFirstWaitMs << std::min(state.wrong - 1, 16));
  state.nextAllowedMs = Clock::nowMs() + wait;
  return {Verdict::wrong, secondsUntil(state.nextAllowedMs)};
}

QString errorText(const Check &check) {
  if (check.verdict == Verdict::tooSoon) {
    return QStringLiteral(u"انتظر %1 ثانية قبل المحاولة مرة أخرى.").arg(check.waitSeconds);
  }
  return QStringLiteral(u"الرمز غير صحيح");
}

void resetForTesting() { attempts() = {}; }
}  // namespace admin_pin
