#include "booking/admin_pin.h"

#include <QStringList>
#include <algorithm>

#include "platform/core/arabic_count.h"
#include "platform/cloud/password_hash.h"
#include "platform/core/clock.h"
#include "platform/core/preference_aside.h"
#include "booking/booking_preference_keys.h"
#include "platform/core/preferences.h"

namespace admin_pin {
namespace {
constexpr qint64 kFirstWaitMs = 1000;
constexpr qint64 kLongestWaitMs = 60000;

namespace keys = booking_preferences;

struct Attempts {
  int wrong = 0;
  qint64 nextAllowedMs = 0;
};

preference_aside::Reader attemptsReader(const PreferenceDeclaration &key) {
  return {key.storedKey(), QStringLiteral("admin_pin"), {}};
}

Attempts storedAttempts() {
  Attempts state;
  state.wrong = int(std::clamp<qint64>(
      preference_aside::readWholeNumber(attemptsReader(keys::adminPinWrongEntries)).value_or(0), 0, 64));
  // A moment further away than the longest wait (a clock set back) waits the longest wait.
  state.nextAllowedMs = std::min(preference_aside::readWholeNumber(attemptsReader(keys::adminPinNextTryMs)).value_or(0),
                                 Clock::nowMs() + kLongestWaitMs);
  return state;
}

void storeAttempts(const Attempts &state) {
  if (state.wrong == 0) {
    keys::adminPinWrongEntries.remove();
    keys::adminPinNextTryMs.remove();
  } else {
    keys::adminPinWrongEntries.set(state.wrong);
    keys::adminPinNextTryMs.set(state.nextAllowedMs);
  }
  Preferences::flush();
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
  Attempts state = storedAttempts();
  if (Clock::nowMs() < state.nextAllowedMs) return {Verdict::tooSoon, secondsUntil(state.nextAllowedMs)};
  if (matches(typed, stored)) {
    storeAttempts({});
    return {Verdict::accepted, 0};
  }
  ++state.wrong;
  const qint64 wait = std::min(kLongestWaitMs, kFirstWaitMs << std::min(state.wrong - 1, 16));
  state.nextAllowedMs = Clock::nowMs() + wait;
  storeAttempts(state);
  return {Verdict::wrong, secondsUntil(state.nextAllowedMs)};
}

QString errorText(const Check &check) {
  if (check.verdict == Verdict::tooSoon) {
    return QStringLiteral(u"انتظر %1 قبل المحاولة مرة أخرى.").arg(arabicCount(check.waitSeconds, arabic_nouns::second));
  }
  return QStringLiteral(u"الرمز غير صحيح");
}

void resetForTesting() { storeAttempts({}); }
}  // namespace admin_pin
