#include "community/feed_local_state.h"

#include "platform/log.h"
#include "platform/preferences.h"

namespace {
// Each store loads once per process; later calls find it loaded.
bool firstTime(bool &loaded) {
  if (loaded) return false;
  loaded = true;
  return true;
}

QSet<QString> &reportedPosts() {
  static QSet<QString> s;
  return s;
}
QSet<QString> &reportedComments() {
  static QSet<QString> s;
  return s;
}
QList<Json> &feedCache() {
  static QList<Json> posts;
  return posts;
}
}  // namespace

Observable<QStringList> &SavedPostsService::savedIdsNotifier() {
  static Observable<QStringList> ids;
  return ids;
}

QCoro::Task<> SavedPostsService::init() {
  static bool loaded = false;
  if (firstTime(loaded)) {
    savedIdsNotifier().set(Preferences::getStringList(QStringLiteral("saved_teachers_posts_ids")).value_or(QStringList{}));
  }
  co_return;
}

Observable<QMap<QString, int>> &PollService::userVotesNotifier() {
  static Observable<QMap<QString, int>> votes;
  return votes;
}

QCoro::Task<> PollService::init() {
  static bool loaded = false;
  if (!firstTime(loaded)) co_return;
  const QString prefix = QStringLiteral("poll_vote_");
  QMap<QString, int> votes;
  for (const QString &key : Preferences::keys(prefix)) {
    if (auto index = Preferences::getInt(key)) votes.insert(key.mid(prefix.size()), static_cast<int>(*index));
  }
  userVotesNotifier().set(votes);
}

const QList<Json> &FeedCacheService::cachedPosts() { return feedCache(); }

QCoro::Task<> FeedCacheService::init() {
  static bool loaded = false;
  if (!firstTime(loaded)) co_return;
  const QString stored = Preferences::getString(QStringLiteral("cached_teachers_feed_posts_v1"), QString());
  if (stored.isEmpty()) co_return;
  auto parsed = json::parse(stored);
  if (!parsed || !parsed->is_array()) {
    logging::line(QStringLiteral("FeedCacheService init error: the cached feed is not a list"));
    co_return;
  }
  for (const Json &post : *parsed) {
    if (post.is_object()) feedCache() << post;
  }
}

const QSet<QString> &ReportService::reportedPostIds() { return reportedPosts(); }
const QSet<QString> &ReportService::reportedCommentIds() { return reportedComments(); }

QCoro::Task<> ReportService::init() {
  static bool loaded = false;
  if (!firstTime(loaded)) co_return;
  for (const QString &id : Preferences::getStringList(QStringLiteral("reported_post_ids_v1")).value_or(QStringList{})) {
    reportedPosts().insert(id);
  }
  for (const QString &id : Preferences::getStringList(QStringLiteral("reported_comment_ids_v1")).value_or(QStringList{})) {
    reportedComments().insert(id);
  }
}

Observable<QStringList> &PasscodePostService::unlockedPostIdsNotifier() {
  static Observable<QStringList> ids;
  return ids;
}

QCoro::Task<> PasscodePostService::init() {
  unlockedPostIdsNotifier().set(
      Preferences::getStringList(QStringLiteral("unlocked_passcode_post_ids")).value_or(QStringList{}));
  co_return;
}
