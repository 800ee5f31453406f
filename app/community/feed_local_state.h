// What the community feed keeps on the device between runs: saved, voted, reported and
// unlocked posts (each account's own, nobody's under the device's keys) and the cached feed (the
// computer's: posts anybody may read). Each service loads its part once per process and again
// after a change of account; what cannot be read of a stored part is kept aside whole, and the
// entries that can be read stay.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include "platform/core/json.h"
#include "platform/core/observable.h"

class SavedPostsService {
 public:
  static Observable<QStringList> &savedIdsNotifier();
  static QCoro::Task<> init();
  // True when the post is saved afterwards.
  static QCoro::Task<bool> toggleSave(QString postId, Json post);
  // The saved copies, the most recently saved first.
  static QCoro::Task<QList<Json>> getSavedPosts();
  static void resetForTesting();
};

class PollService {
 public:
  // Post id -> index of the option the user chose.
  static Observable<QMap<QString, int>> &userVotesNotifier();
  static QCoro::Task<> init();
  // Shows the vote at once and adds it in the store, once per account (a guest's anonymous
  // one, made first when it has none): a second vote of the same voter changes no count.
  // Throws the CloudError of a guest sign-in that failed, having recorded nothing.
  static QCoro::Task<> castVote(QString postId, int optionIndex, Json poll);
  static void resetForTesting();
};

class FeedCacheService {
 public:
  static constexpr int maxPosts = 60;
  static const QList<Json> &cachedPosts();
  static QCoro::Task<> init();
  static void savePosts(const QList<Json> &posts);
  static void upsertPost(const Json &post);
  static void removePost(const QString &postId);
  static void resetForTesting();
};

// What became of a report: it reached the reviewers, or it could not and the item is only
// hidden on this device.
enum class ReportOutcome { sent, hiddenOnly };

class ReportService {
 public:
  static bool isPostReported(const QString &id);
  static bool isCommentReported(const QString &id);
  static const QSet<QString> &reportedPostIds();
  static const QSet<QString> &reportedCommentIds();
  static QCoro::Task<> init();
  // Hides the item on this device even when the report cannot reach the store, and says which.
  static QCoro::Task<ReportOutcome> reportPost(const QString &postId, const QString &authorName, const QString &snippet,
                                               const QString &reason, const QString &notes);
  static QCoro::Task<ReportOutcome> reportComment(const QString &commentId, const QString &postId,
                                                  const QString &authorName, const QString &snippet,
                                                  const QString &reason, const QString &notes);
  static void unhidePost(const QString &id);
  static void unhideComment(const QString &id);
  static void resetForTesting();
};

// The posts unlocked on this device ("unlocked_passcode_post_ids"), and for a post whose content
// lies apart the key its code gave ("unlocked_passcode_post_keys": "<post id>:<key>"), so an
// unlocked post still shows after a restart.
class PasscodePostService {
 public:
  static Observable<QStringList> &unlockedPostIdsNotifier();
  static QCoro::Task<> init();
  static bool isUnlocked(const QString &postId);
  // An older post's check: stored is its passcode field; true (and remembered) when the typed
  // code matches.
  static bool verifyAndUnlock(const QString &postId, const QString &typed, const QString &stored);
  // The key of the post's locked part this device holds; empty when none.
  static QString unlockedKey(const QString &postId);
  // Remembers the post as unlocked by the key of its locked part.
  static void rememberKey(const QString &postId, const QString &key);
  // The key opens nothing any more (the author changed the code): the post is locked again here.
  static void forget(const QString &postId);
  static void resetForTesting();
};
