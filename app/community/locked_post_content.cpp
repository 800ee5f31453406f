#include "community/locked_post_content.h"

#include <QSet>

#include "community/feed_local_state.h"
#include "community/post_store.h"
#include "platform/core/detached_task.h"
#include "community/community_log.h"

namespace {
struct Part {
  QString key;
  Json content;
  // Opened by a code on this device (shown to whoever uses it), or read by the post's author
  // (shown to the author only: another account on this device still needs the code).
  bool byCode = false;
};

struct Held {
  QHash<QString, Part> parts;
  QSet<QString> loading;
  QSet<QString> unfound;  // read this run without finding a part (or failing to read)
};

Held &held() {
  static Held h;
  return h;
}

void changed() { LockedPostContent::changesNotifier().set(LockedPostContent::changesNotifier().value() + 1); }

// By the device's key first; the author, whose key may be an older code's, reads its own.
QCoro::Task<> readPart(QString postId, QString key, bool asAuthor) {
  bool byCode = false;
  std::optional<std::pair<QString, Json>> found;
  bool missing = false;
  try {
    if (!key.isEmpty()) {
      const std::optional<Json> content = co_await post_store::readLocked(postId, key);
      if (content) found = std::pair{key, *content};
      byCode = content.has_value();
      missing = !content;
    }
    if (!found && asAuthor) found = co_await post_store::readOwnLocked(postId);
  } catch (const std::exception &e) {
    qCWarning(lcCommunity).noquote() << "LockedPostContent.load error:" << QString::fromUtf8(e.what());
  }
  held().loading.remove(postId);
  if (missing) PasscodePostService::forget(postId);
  if (found) {
    held().parts.insert(postId, Part{found->first, found->second, byCode});
  } else {
    held().unfound.insert(postId);
  }
  changed();
}
}  // namespace

Observable<int> &LockedPostContent::changesNotifier() {
  static Observable<int> changes;
  return changes;
}

std::optional<CommunityPost> LockedPostContent::opened(const CommunityPost &post, bool asAuthor) {
  const auto it = held().parts.constFind(post.id);
  if (it == held().parts.cend() || !(it->byCode || asAuthor)) return std::nullopt;
  return post.withLockedContent(it->content, it->key);
}

bool LockedPostContent::isUnfound(const QString &postId) { return held().unfound.contains(postId); }

bool LockedPostContent::mayOpen(const CommunityPost &post, bool asAuthor) {
  const auto it = held().parts.constFind(post.id);
  return asAuthor || (it != held().parts.cend() && it->byCode) || !PasscodePostService::unlockedKey(post.id).isEmpty();
}

void LockedPostContent::load(const CommunityPost &post, bool asAuthor) {
  const QString key = PasscodePostService::unlockedKey(post.id);
  const auto it = held().parts.constFind(post.id);
  // The author's own read does not open the post for another account using the device's code.
  const bool here = it != held().parts.cend() && (it->byCode || asAuthor || key.isEmpty());
  if (post.id.isEmpty() || here || held().loading.contains(post.id) || held().unfound.contains(post.id)) return;
  if (key.isEmpty() && !asAuthor) return;
  held().loading.insert(post.id);
  runDetached(readPart(post.id, key, asAuthor));
}

QCoro::Task<bool> LockedPostContent::unlock(CommunityPost post, QString typed) {
  if (typed.trimmed().isEmpty()) co_return false;
  const QString key = community_post::lockedKey(post.id, typed);
  const std::optional<Json> content = co_await post_store::readLocked(post.id, key);
  if (!content) co_return false;
  held().parts.insert(post.id, Part{key, *content, true});
  held().unfound.remove(post.id);
  PasscodePostService::rememberKey(post.id, key);
  changed();
  co_return true;
}

void LockedPostContent::put(const QString &postId, const QString &key, const std::optional<Json> &content) {
  held().unfound.remove(postId);
  if (content && !key.isEmpty()) {
    held().parts.insert(postId, Part{key, *content, false});
  } else {
    held().parts.remove(postId);
  }
  changed();
}

void LockedPostContent::resetForTesting() {
  held() = Held{};
  changesNotifier().set(0);
}
