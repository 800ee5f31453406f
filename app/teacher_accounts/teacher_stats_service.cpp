/*
 * Keeps follow and like figures in three places, changed in a fixed order: the visitor's flags in
 * the preferences, the cached numbers in one process-wide state, then the cloud document.
 * setFollowState and setLikeState weigh the old flags against the wish to get a delta of -1, 0 or
 * +1; countLocally moves the cached number at once and starts remoteDelta, which runs on detached.
 * There a transaction reads the account's own mark before it moves the shared number. Values from
 * watchStats overwrite the cache, and cache updates reach the preferences after a short pause. The
 * shared state has no lock, so calls belong on one thread.
 */
#include "teacher_accounts/teacher_stats_service.h"

#include "platform/core/random.h"

#include <QHash>
#include <QSet>
#include <QTimer>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/transaction.h"
#include "platform/core/detached_task.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "teacher_accounts/teacher_accounts_preference_keys.h"
#include "services/device_state_scope.h"
#include "teacher_accounts/teacher_auth_service.h"

// One counter's move, held in coroutine frames (so not in the anonymous namespace).
struct TeacherCounterChange {
  // A bare pointer may sit in a suspended coroutine because the callers pass string literals,
  // which live as long as the program.
  const char *field;  // "followers" or "likes"
  qint64 delta;       // +1 or -1
};
using CounterChange = TeacherCounterChange;

namespace {

// The cache is keyed by the sanitised document id, not by the raw key. legacyInFlight holds the
// ids whose legacy sync has not ended yet.
struct StatsState {
  QHash<QString, TeacherStats> cache;
  QSet<QString> legacyInFlight;
  bool storedCacheLoaded = false;
  int remoteInFlight = 0;
  QTimer *persistTimer = nullptr;
};

// Built at the first call, so it does not depend on the order in which other statics are set up.
StatsState &statsState() {
  static StatsState s;
  return s;
}

// docId must be sanitised and not empty, which the public methods check first; a slash left in it
// would be read as a deeper path.
DocumentReference statsDocument(const QString &docId) {
  return Cloud::documents().collection(QStringLiteral("teacher_stats")).doc(docId);
}

// One account's mark on one teacher: booleans under the same names as the counters, so a single
// field name serves both documents.
DocumentReference fanDocument(const QString &docId, const QString &uid) {
  return statsDocument(docId).collection(QStringLiteral("fans")).doc(uid);
}

// Replaces the stored text as a whole with one object of document id to counters; nothing is
// merged with what was stored before.
void persistCache() {
  Json all = Json::object();
  for (auto it = statsState().cache.constBegin(); it != statsState().cache.constEnd(); ++it)
    all[json::toStd(it.key())] = it.value().toJson();
  teacher_accounts_preferences::statsCache.set(QString::fromStdString(all.dump()));
}

// Starting a running single-shot timer begins its wait again, so a burst ends in one write:
// updates at 0, 300 and 500 ms are stored at about 1100 ms. The timer is made once and then
// reused.
void schedulePersist() {
  StatsState &s = statsState();
  if (!s.persistTimer) {
    s.persistTimer = new QTimer();
    s.persistTimer->setSingleShot(true);
    s.persistTimer->setInterval(600);
    QObject::connect(s.persistTimer, &QTimer::timeout, [] { persistCache(); });
  }
  s.persistTimer->start();
}

// Fills the gaps of the cache from the preferences. It inserts straight into the cache instead of
// calling updateCached, so loading does not schedule a write of what was just read.
void loadStoredCacheOnce() {
  StatsState &s = statsState();
  if (s.storedCacheLoaded) return;
  // Set before reading, so an empty or unreadable text also counts as loaded and is not parsed
  // again on later calls.
  s.storedCacheLoaded = true;
  const QString stored = teacher_accounts_preferences::statsCache.get();
  if (stored.isEmpty()) return;
  const Json all = json::parse(stored).value_or(Json());
  if (!all.is_object()) return;
  for (auto it = all.begin(); it != all.end(); ++it) {
    const QString docId = QString::fromStdString(it.key());
    // A figure already in the cache came from this run and is newer than the stored one, so it
    // wins.
    if (!it->is_object() || s.cache.contains(docId)) continue;
    try {
      // fromMap throws when a counter is not a number; that ends the load at this entry.
      s.cache.insert(docId, TeacherStats::fromMap(*it));
    } catch (const std::exception &e) {
      qCWarning(lcTeacherAccounts).noquote()
          << "TeacherStatsService.loadStoredCache error:" << QString::fromUtf8(e.what())
          << "(the figures read so far stay; the rest are read again)";
      return;  // the members read so far stay
    }
  }
}

// More lenient than fromMap: a counter that is missing or not a number reads 0 here instead of
// throwing, so it cannot stop a transaction. A real such as 12.9 gives 12.
qint64 counterIn(const DocumentSnapshot &snapshot, const char *field) {
  const auto it = snapshot.data.find(field);
  if (it == snapshot.data.end() || !it->is_number()) return 0;
  return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
}

Json stampedFields() {
  Json fields = Json::object();
  fields["updatedAt"] = FieldValue::serverTimestamp();
  return fields;
}

// One transaction: the account's mark says what it already counted, so a second device or a
// repeated call changes nothing; a decrement never takes the stored number below zero.
// A plain function: g++ 12 destroys a lambda temporary twice inside a co_await expression.
QCoro::Task<Json> countingTransaction(const DocumentReference &stats, const DocumentReference &fan,
                                      const std::vector<CounterChange> &changes) {
  // Captured by value because the parameters are references to the caller's objects, while the
  // body runs later, inside runTransaction.
  std::function<QCoro::Task<Json>(Transaction &)> body = [stats, fan, changes](Transaction &tx) -> QCoro::Task<Json> {
    // Both documents are read before anything is written, so the decision and the new number rest
    // on the same state.
    const DocumentSnapshot mark = co_await tx.get(fan);
    const DocumentSnapshot current = co_await tx.get(stats);
    Json counted = stampedFields();
    Json marks = Json::object();
    for (const CounterChange &change : changes) {
      const bool wanted = change.delta > 0;
      const auto held = mark.data.find(change.field);
      const bool already = held != mark.data.end() && held->is_boolean() && held->get<bool>();
      // Skips a change the mark already reflects. With the mark true, +1 is dropped; with the mark
      // missing or false, -1 is dropped, since this account has nothing to take back.
      if (already == wanted) continue;
      marks[change.field] = wanted;
      if (change.delta > 0) {
        // An increase is left to the server to add. A decrease must be an absolute number, because
        // an increment of -1 knows no lower bound: a stored 12 becomes 11, a stored 0 stays 0.
        counted[change.field] = FieldValue::increment(change.delta);
      } else {
        counted[change.field] = TeacherStatsService::applyDelta(counterIn(current, change.field), change.delta);
      }
    }
    // With no mark to move, neither document is touched and updatedAt keeps its old time.
    // Otherwise mark and number change in the same transaction; merging keeps the fields not named
    // here, such as the other counter.
    if (!marks.empty()) {
      tx.set(fan, marks, SetOptions::withMerge());
      tx.set(stats, counted, SetOptions::withMerge());
    }
    co_return Json();
  };
  return Cloud::documents().runTransaction(std::move(body));
}

// Without an account there is no mark to check, so this throws instead of counting; the callers
// catch and log it. The parameters are by value because the coroutine outlives the call that
// started it.
QCoro::Task<> applyChanges(QString docId, std::vector<CounterChange> changes) {
  const auto user = TeacherAuthService::currentUser();
  if (!user) throw std::runtime_error("no signed-in account to count");
  co_await countingTransaction(statsDocument(docId), fanDocument(docId, user->uid), std::move(changes));
}

// The last resort after a failed decrement: a plain server-side decrement (unclamped).
QCoro::Task<> fallbackDecrement(QString docId, const char *field) {
  // Signed out, the transaction has failed for the same reason, and this ends quietly.
  const auto user = TeacherAuthService::currentUser();
  if (!user) co_return;
  Json counted = stampedFields();
  counted[field] = FieldValue::increment(qint64(-1));
  Json mark = Json::object();
  mark[field] = false;
  WriteBatch batch = Cloud::documents().batch();
  // The mark is cleared in the same batch as the number is lowered, so a later decrement by this
  // account finds nothing left to take back.
  batch.set(fanDocument(docId, user->uid), mark, SetOptions::withMerge());
  batch.set(statsDocument(docId), counted, SetOptions::withMerge());
  co_await batch.commit();
}

std::vector<CounterChange> oneChange(const char *field, qint64 delta) { return {CounterChange{field, delta}}; }

// Runs one change in the cloud and handles its failures here, since nobody awaits it.
// cachedAboveZero is the figure before the local change: it lets the unclamped fallback run just
// where there was something to subtract.
QCoro::Task<> remoteDelta(QString docId, const char *field, qint64 delta, bool cachedAboveZero,
                          std::function<void()> counted) {
  ++statsState().remoteInFlight;
  bool failed = false;
  try {
    co_await applyChanges(docId, oneChange(field, delta));
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("[TeacherStatsService] remote delta deferred/error: ") + QString::fromUtf8(e.what());
    // The language forbids co_await inside a catch handler, so the failure is noted here and the
    // fallback awaited below.
    failed = true;
  }
  if (failed && delta < 0 && cachedAboveZero) {
    try {
      co_await fallbackDecrement(docId, field);
    } catch (const std::exception &e) {
      // The cached figure stays lowered; the next live value sets it right.
      qCWarning(lcTeacherAccounts).noquote()
          << QStringLiteral("[TeacherStatsService] fallback decrement error: ") + QString::fromUtf8(e.what());
    }
  }
  // Lowered after the fallback too, and before the callback, so counted already sees this change
  // as ended. A successful fallback still leaves failed set: counted follows the transaction
  // alone.
  --statsState().remoteInFlight;
  if (!failed && counted) counted();
}

// What an account follows and likes is its own: each key is the account's (nobody's: the device's).
QStringList followedList() {
  return preference_aside::readTextList({teacher_accounts_preferences::followedTeachers.storedKey(),
                                         QStringLiteral("TeacherStatsService"),
                                         preference_aside::noticeAbout(QStringLiteral(u"المعلمين الذين تتابعهم"))});
}

// Either source is enough: the flag of this key, or its presence in the followed list.
bool wasFollowing(const QString &key) {
  return Preferences::getBool(TeacherStatsService::followPrefKey(key), false) || followedList().contains(key);
}

// The cached number moves before the cloud is asked. With nothing cached the count starts from
// zero, so a first follow shows 1 until a live value replaces it.
void countLocally(const QString &key, const QString &docId, const char *field, qint64 delta,
                  std::function<void()> counted = {}) {
  const TeacherStats before = TeacherStatsService::getCached(key).value_or(TeacherStats::zero());
  // Compares the text, not the pointers, as equal literals need not share an address.
  const bool followers = QLatin1String(field) == QLatin1String("followers");
  const qint64 old = followers ? before.followers : before.likes;
  const qint64 next = TeacherStatsService::applyDelta(old, delta);
  TeacherStatsService::updateCached(
      key, followers ? before.copyWith(next, std::nullopt) : before.copyWith(std::nullopt, next));
  // old, not next, is passed on: going from 1 to 0 must still allow the fallback, which a test on
  // the new figure would refuse.
  runDetached(remoteDelta(docId, field, delta, old > 0, std::move(counted)));
}

}  // namespace

// 64-bit FNV-1a of the UTF-8 bytes: the platform's text seed is that very hash.
QString TeacherStatsService::keyHash(const QString &key) { return QString::number(SeededRandom::seedFromText(key)); }

// The flags hang on the hash of the raw key, while cloud and cache use the sanitised id: "a/b" is
// document "a_b", yet its flags come from the hash of "a/b".
QString TeacherStatsService::followPrefKey(const QString &key) {
  return teacher_accounts_preferences::follows.storedKey(keyHash(key));
}
QString TeacherStatsService::followSyncedPrefKey(const QString &key) {
  return teacher_accounts_preferences::followSynced.storedKey(keyHash(key));
}
QString TeacherStatsService::likePrefKey(const QString &key) {
  return teacher_accounts_preferences::likes.storedKey(keyHash(key));
}
QString TeacherStatsService::likeSyncedPrefKey(const QString &key) {
  return teacher_accounts_preferences::likeSynced.storedKey(keyHash(key));
}

QStringList TeacherStatsService::followedTeacherKeys() { return followedList(); }

// " a/b " becomes "a_b". Callers treat an empty result as no teacher and return before touching
// flags, cache or cloud.
QString TeacherStatsService::sanitizeDocId(const QString &key) {
  QString id = key;
  return id.replace(QLatin1Char('/'), QLatin1Char('_')).trimmed();
}

// The sum cannot overflow, as a counter within its range is far below the 64-bit limit. 0 with -1
// stays 0, and 999,999,999 with +1 stays there.
qint64 TeacherStatsService::applyDelta(qint64 value, qint64 delta) { return TeacherStats::clamp(value + delta); }

// For an empty id onValue runs inside this call, before the registration is returned; a caller
// must not rely on holding it by then.
ListenerRegistration TeacherStatsService::watchStats(const QString &key, QObject *context,
                                                     const std::function<void(const TeacherStats &)> &onValue,
                                                     const std::function<void(const QString &)> &onError) {
  const QString docId = sanitizeDocId(key);
  if (docId.isEmpty()) {
    onValue(TeacherStats::zero());
    return {};
  }
  return statsDocument(docId).snapshots(
      context,
      [key, onValue, onError](const DocumentSnapshot &snapshot) {
        try {
          // A document that does not exist yet gives zero counters, not an error.
          const TeacherStats stats =
              TeacherStats::fromMap(snapshot.exists ? std::optional<Json>(snapshot.data) : std::nullopt);
          // Cached before the callback, so getCached called from within onValue gives the same
          // figures. An exception from onValue itself also ends in the handler below.
          updateCached(key, stats);
          onValue(stats);
        } catch (const std::exception &e) {
          if (onError) onError(QString::fromUtf8(e.what()));
        }
      },
      [onError](const CloudError &error) {
        if (onError) onError(QString::fromUtf8(error.what()));
      });
}

// None means no figure is known, which differs from a known zero. This does not load the stored
// cache; getCachedOrStored does that first.
std::optional<TeacherStats> TeacherStatsService::getCached(const QString &key) {
  const QString docId = sanitizeDocId(key);
  if (docId.isEmpty() || !statsState().cache.contains(docId)) return std::nullopt;
  return statsState().cache.value(docId);
}

QCoro::Task<std::optional<TeacherStats>> TeacherStatsService::getCachedOrStored(QString key) {
  loadStoredCacheOnce();
  co_return getCached(key);
}

void TeacherStatsService::updateCached(const QString &key, const TeacherStats &stats) {
  const QString docId = sanitizeDocId(key);
  if (docId.isEmpty()) return;
  statsState().cache.insert(docId, stats);
  schedulePersist();
}

QCoro::Task<> TeacherStatsService::setFollowState(bool follow, QString key) {
  const QString docId = sanitizeDocId(key);
  if (docId.isEmpty()) co_return;
  // Both old values must be read before the writes below, which would otherwise make each call
  // look like a repeat.
  const bool was = wasFollowing(key);
  const bool synced = Preferences::getBool(followSyncedPrefKey(key), false);
  Preferences::setBool(followPrefKey(key), follow);
  Preferences::setBool(followSyncedPrefKey(key), true);
  QStringList list = followedList();
  if (follow && !list.contains(key)) list.append(key);
  if (!follow) list.removeAll(key);
  teacher_accounts_preferences::followedTeachers.set(list);
  // A follow is counted when it was not yet both set and synced, so an old flag never counted
  // gives +1 and a repeated follow 0. An unfollow gives -1 after a counted follow, but 0 for an
  // uncounted one, as the shared number never held it.
  const qint64 delta = follow ? ((was && synced) ? 0 : 1) : ((was && synced) ? -1 : 0);
  if (delta != 0) countLocally(key, docId, "followers", delta);
}

QCoro::Task<> TeacherStatsService::setLikeState(bool like, QString key, std::function<void()> counted) {
  const QString docId = sanitizeDocId(key);
  if (docId.isEmpty()) co_return;
  // Read before the writes below for the same reason as in setFollowState. A first like gives +1,
  // a repeat of it 0, and taking it back -1.
  const bool was = Preferences::getBool(likePrefKey(key), false);
  const bool synced = Preferences::getBool(likeSyncedPrefKey(key), false);
  Preferences::setBool(likePrefKey(key), like);
  Preferences::setBool(likeSyncedPrefKey(key), true);
  const qint64 delta = like ? (was ? 0 : 1) : ((was || synced) ? -1 : 0);
  if (delta != 0) countLocally(key, docId, "likes", delta, std::move(counted));
}

// Returns the figures to show: current when there is nothing to do or the cloud refuses, otherwise
// current with the newly counted flags added.
QCoro::Task<TeacherStats> TeacherStatsService::syncLegacyStateIfNeeded(TeacherStats current, QString key) {
  const QString docId = sanitizeDocId(key);
  // A second call for the same teacher while the first awaits the cloud gets its figures back
  // unchanged, so the flags are not counted twice.
  if (docId.isEmpty() || statsState().legacyInFlight.contains(docId)) co_return current;
  statsState().legacyInFlight.insert(docId);
  TeacherStats result = current;
  try {
    const bool following = wasFollowing(key);
    const bool followSynced = Preferences::getBool(followSyncedPrefKey(key), false);
    const bool liked = Preferences::getBool(likePrefKey(key), false);
    const bool likeSynced = Preferences::getBool(likeSyncedPrefKey(key), false);
    std::vector<CounterChange> changes;
    if (!followSynced) {
      // Set even when there is no follow, so a teacher with nothing to count is settled and later
      // calls skip it.
      Preferences::setBool(followSyncedPrefKey(key), true);
      if (following) {
        changes.push_back(CounterChange{"followers", 1});
        result = result.copyWith(result.followers + 1, std::nullopt);
      }
    }
    if (!likeSynced) {
      Preferences::setBool(likeSyncedPrefKey(key), true);
      // An old like is counted just where the shared number is still 0; with likes already at 5 it
      // is marked as synced and adds nothing.
      if (liked && current.likes == 0) {
        changes.push_back(CounterChange{"likes", 1});
        result = result.copyWith(std::nullopt, result.likes + 1);
      }
    }
    if (!changes.empty()) {
      // Both flags go out as one change list, so a single transaction covers them and the cache is
      // updated once.
      updateCached(key, result);
      co_await applyChanges(docId, changes);
    }
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("[TeacherStatsService] legacy sync skipped: ") + QString::fromUtf8(e.what());
    // Both ways out must remove the id, or later calls for this teacher would return early for the
    // rest of the run.
    statsState().legacyInFlight.remove(docId);
    co_return current;
  }
  statsState().legacyInFlight.remove(docId);
  co_return result;
}

QCoro::Task<bool> TeacherStatsService::isFollowingLocal(QString key) {
  if (key.trimmed().isEmpty()) co_return false;
  co_return wasFollowing(key);
}

QCoro::Task<bool> TeacherStatsService::isLikedLocal(QString key) {
  if (key.trimmed().isEmpty()) co_return false;
  co_return Preferences::getBool(likePrefKey(key), false);
}

int TeacherStatsService::remoteChangesInFlight() { return statsState().remoteInFlight; }

// remoteInFlight is left alone: a change still running lowers it itself, and clearing it here
// would send it below zero.
void TeacherStatsService::resetForTesting() {
  StatsState &s = statsState();
  if (s.persistTimer) s.persistTimer->stop();
  s.cache.clear();
  s.legacyInFlight.clear();
  s.storedCacheLoaded = false;
}
