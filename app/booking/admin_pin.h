// The administrator's second code (PIN): stored only as a salted slow hash
// ("pbkdf2_sha256$<rounds>$<salt>$<hash>"), compared in constant time, and wrong entries slowed
// down: after each wrong one the next try waits twice as long as the last (1 s, 2 s, 4 s ...
// at most a minute), and a try made before its time is not even compared. The wait is kept in
// the preferences, so a restart does not shorten it.
#pragma once
#include <QString>

namespace admin_pin {
inline constexpr const char *hashPrefix = "pbkdf2_sha256$";
// The stored form of a PIN (trimmed first).
QString hash(const QString &pin);
bool isHashForm(const QString &stored);
// The typed entry against the stored value: by its hash, or as plain text for a value of any
// other form (older writers stored the PIN itself); both sides trimmed.
bool matches(const QString &typed, const QString &stored);

enum class Verdict { accepted, wrong, tooSoon };
struct Check {
  Verdict verdict = Verdict::wrong;
  int waitSeconds = 0;  // tooSoon and wrong: how long until the next try is compared
};
// One try at the prompt, counted on this computer across restarts: a wrong one moves the next
// allowed moment on; a right one clears the count.
Check attempt(const QString &typed, const QString &stored);
// The error text under the field for a verdict other than accepted.
QString errorText(const Check &check);
void resetForTesting();
}  // namespace admin_pin
