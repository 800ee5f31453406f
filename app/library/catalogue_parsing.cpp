#include "library/catalogue_parsing.h"

#include "platform/core/future_result.h"
#include <QtConcurrentRun>

#include "library/library_hosts.h"
#include "library/smart_classifier.h"
#include "platform/core/json.h"

PostList parsePostsList(const QByteArray &utf8) {
  PostList posts;
  if (utf8.isEmpty()) return posts;
  auto parsed = json::parse(utf8);
  if (!parsed) return posts;
  const Json *list = nullptr;
  if (parsed->is_array()) list = &*parsed;
  if (parsed->is_object() && parsed->contains("posts") && (*parsed)["posts"].is_array()) list = &(*parsed)["posts"];
  if (!list) return posts;
  posts.reserve(static_cast<qsizetype>(list->size()));
  const QString driveHost = LibraryHosts::driveFileHost();
  for (const Json &item : *list) {
    if (!item.is_object()) continue;
    try {
      posts << Post::fromJson(item, driveHost);
    } catch (const std::exception &) {
      // One damaged record is dropped; the rest of the catalogue stands.
    }
  }
  return posts;
}

PostList parseAndSortPosts(const QByteArray &utf8) {
  PostList posts = parsePostsList(utf8);
  sortNewestFirst(posts);
  return posts;
}

namespace {
// Pool threads outlive one job; the memo of one catalogue load must not outlive it.
PostList parseOnWorker(const QByteArray &bytes, bool sort) {
  SmartClassifier::clearThreadMemo();
  PostList posts = sort ? parseAndSortPosts(bytes) : parsePostsList(bytes);
  SmartClassifier::clearThreadMemo();
  return posts;
}
}  // namespace

QCoro::Task<PostList> parsePostsListInWorker(QByteArray utf8) {
  co_return co_await futureResult(QtConcurrent::run(&parseOnWorker, std::move(utf8), false));
}

QCoro::Task<PostList> parseAndSortPostsInWorker(QByteArray utf8) {
  co_return co_await futureResult(QtConcurrent::run(&parseOnWorker, std::move(utf8), true));
}

QString canonicalPostId(const QString &id) {
  const QString t = id.trimmed();
  const qsizetype at = t.lastIndexOf(QLatin1String(".post-"));
  if (at >= 0) return t.mid(at + 6).trimmed();
  if (t.startsWith(QLatin1String("post-"))) return t.mid(5).trimmed();
  return t;
}
