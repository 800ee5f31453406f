// The locked parts of posts with a code (see community_post.h) that this device may show: the
// ones a typed code opened, read again after a restart with the key the device kept, and the
// author's own, read without a code. Each is read once per run, when a card first needs it.
#pragma once
#include <QCoroTask>
#include <QHash>
#include <QString>
#include <optional>

#include "community/community_post.h"
#include "platform/core/observable.h"

class LockedPostContent {
 public:
  // Bumped whenever a part arrives or goes, so screens draw their cards again.
  static Observable<int> &changesNotifier();
  // The post with its locked part in place, once it is here for this viewer (opened by a code on
  // this device, or read by its author while asAuthor); none before.
  static std::optional<CommunityPost> opened(const CommunityPost &post, bool asAuthor);
  // A read of the post's part this run found none (or failed): it is not tried again this run.
  static bool isUnfound(const QString &postId);
  // Whether this viewer may read the post's part: the device holds its key, or it is the author.
  static bool mayOpen(const CommunityPost &post, bool asAuthor);
  // Starts reading the post's part (by the device's key, else as its author) unless it is here
  // or on its way. A key that opens nothing any more (the code changed) is forgotten, and the
  // post shows locked again.
  static void load(const CommunityPost &post, bool asAuthor);
  // The typed code against the post: true when it names the post's part (which is then here,
  // and its key kept on the device), false when it names nothing. Throws the store's failure
  // (a reader past its misses reads "resource-exhausted").
  static QCoro::Task<bool> unlock(CommunityPost post, QString typed);
  // The author's own write, as written: the part under its key (none: the post has no part),
  // shown to its author only.
  static void put(const QString &postId, const QString &key, const std::optional<Json> &content);
  static void resetForTesting();
};
