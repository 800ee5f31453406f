// What the community feed keeps on the device between runs: saved, voted, reported and
// unlocked posts and the cached feed. Each service loads its part once per process.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include "platform/json.h"
#include "platform/ui/observable.h"

class SavedPostsService {
 public:
  static Observable<QStringList> &savedIdsNotifier();
  static QCoro::Task<> init();
};

class PollService {
 public:
  // Post id -> index of the option the user chose.
  static Observable<QMap<QString, int>> &userVotesNotifier();
  static QCoro::Task<> init();
};

class FeedCacheService {
 public:
  static const QList<Json> &cachedPosts();
  static QCoro::Task<> init();
};

class ReportService {
 public:
  static const QSet<QString> &reportedPostIds();
  static const QSet<QString> &reportedCommentIds();
  static QCoro::Task<> init();
};

class PasscodePostService {
 public:
  static Observable<QStringList> &unlockedPostIdsNotifier();
  static QCoro::Task<> init();
};
