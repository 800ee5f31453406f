// The follow and like counters of every teacher of the directory: one shared document per
// teacher key in "teacher_stats", the visitor's own flags in the preferences, and a cache of
// the last known numbers (kept on the device too) so a page shows numbers before the cloud.
// A signed-in account counts once per teacher: its own mark under the teacher's document
// says what it already counted, whichever device it used.
#pragma once
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/cloud/listener_registration.h"
#include "teacher_accounts/teacher_stats.h"

class TeacherStatsService {
 public:
  // The stable number that names a teacher's flags: FNV-1a (64 bits, offset basis
  // 14695981039346656037, prime 1099511628211) over the key's UTF-8 bytes, in decimal. It
  // must never change: the flags are looked up again after every restart.
  static QString keyHash(const QString &key);
  static QString followPrefKey(const QString &key);
  static QString followSyncedPrefKey(const QString &key);
  static QString likePrefKey(const QString &key);
  static QString likeSyncedPrefKey(const QString &key);

  // Every "/" made "_", then trimmed; empty stands for no teacher.
  static QString sanitizeDocId(const QString &key);
  static qint64 applyDelta(qint64 value, qint64 delta);

  // Live counters; each value also goes into the cache. An empty id gives one zero value.
  static ListenerRegistration watchStats(const QString &key, QObject *context,
                                         const std::function<void(const TeacherStats &)> &onValue,
                                         const std::function<void(const QString &)> &onError = {});
  static std::optional<TeacherStats> getCached(const QString &key);
  static QCoro::Task<std::optional<TeacherStats>> getCachedOrStored(QString key);
  // Stores the cache on the device 600 ms after the last of a burst of updates.
  static void updateCached(const QString &key, const TeacherStats &stats);

  // Local flags, the followed list and the cached numbers change before these complete; the
  // cloud change runs on after, and its failure never reaches the caller. The counters' document
  // holds the counts alone: a name there would be any writer's to choose and nobody reads it.
  static QCoro::Task<> setFollowState(bool follow, QString key);
  // counted runs once the cloud holds the like with its mark (never when the change failed): what
  // tells of a like goes only with it.
  static QCoro::Task<> setLikeState(bool like, QString key, std::function<void()> counted = {});
  // Counts flags set before the counters existed, once per teacher.
  static QCoro::Task<TeacherStats> syncLegacyStateIfNeeded(TeacherStats current, QString key);

  static QCoro::Task<bool> isFollowingLocal(QString key);
  // The teachers the signed-in account (or nobody) follows on this computer, as followed.
  static QStringList followedTeacherKeys();
  static QCoro::Task<bool> isLikedLocal(QString key);

  // Cloud changes started and not yet ended.
  static int remoteChangesInFlight();
  static void resetForTesting();
};
