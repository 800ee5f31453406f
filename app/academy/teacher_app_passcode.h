// The app's extra access passcode. Its clear text is kept only in the teacher's private document
// ("teachers/<uid>/private/app_access", the owner's alone), so the builder can show it again and
// put it on the invitation and the poster. What it opens is kept apart under the key the code
// names, "teachers/<uid>/app_access_keys/<key>" (the key a one-way hash of the account and the
// code as typed, trimmed): the teacher's web app opens when a get of that exact id finds it, as a
// sealed post opens. The public configuration says only that a passcode is asked
// ("accessPasscodeSealed"): no readable document holds the code or a hash of it, which would let
// a client test guesses on its own.
#pragma once
#include <QCoroTask>
#include <QString>

class CloudRuleSet;

namespace teacher_app_passcode {
// The fewest characters a passcode has. Online a key is tried by one read per guess, which the
// service does not slow down: ten characters with a letter among them leave some 10^15 codes,
// beyond a year of guessing at the service's rates.
inline constexpr int kMinChars = 10;
// The Arabic sentence that refuses a typed passcode too easy to guess online (shorter than
// kMinChars, or digits only); empty when it is long enough or blank (no passcode).
QString refusal(const QString &typed);
QString documentPath(const QString &uid);
// "teachers/<uid>/app_access_keys/<key>" for a typed code; empty for a blank one.
QString keyPath(const QString &uid, const QString &typed);
// Empty when none is stored or it cannot be read.
QCoro::Task<QString> load(QString uid);
// The clear code in the private document and its key (an empty code: none), the keys of
// earlier codes removed, in one batch. Throws when it fails (a code refusal() refuses throws its
// sentence); nothing of it is then stored.
QCoro::Task<> store(QString uid, QString passcode);
// Whether a typed code opens the teacher's app: its key is stored, with the mark of a code of
// the fewest characters or more (a key stored before the rule, of a shorter code maybe, opens
// nothing). Throws the store's failure (a reader past its misses reads "resource-exhausted").
QCoro::Task<bool> opens(QString uid, QString typed);
// For the teacher's own stored code, as load() gave it: the Arabic sentence asking for a new
// one when it is too short to open the app any more; empty otherwise. A code long enough whose
// key was stored before the mark is stored again with it (quietly; a failure is logged), so it
// opens again.
QCoro::Task<QString> retiredCodeNotice(QString uid, QString code);

// The access rules of the keys.
void addAccessRules(CloudRuleSet &rules);
}  // namespace teacher_app_passcode
