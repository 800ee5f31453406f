#include "library/catalogue_parsing.h"

#include "platform/core/future_result.h"
#include <QtConcurrentRun>

#include "library/fast_catalogue_reader.h"
#include "library/library_hosts.h"
#include "library/smart_classifier.h"
#include "platform/core/json.h"
#include "library/library_log.h"

PostList postsOfCatalogue(const Json &catalogue, const QString &driveFileHost) {
  PostList posts;
  if (!catalogue.is_array()) return posts;
  posts.reserve(static_cast<qsizetype>(catalogue.size()));
  for (const Json &item : catalogue) {
    if (!item.is_object()) continue;
    try {
      posts << Post::fromJson(item, driveFileHost);
    } catch (const std::exception &e) {
      // One damaged record is dropped; the rest of the catalogue stands.
      qCDebug(lcLibrary).noquote() << "CatalogueParsing.record:" << QString::fromUtf8(e.what());
    }
  }
  return posts;
}

PostList parsePostsList(const QByteArray &utf8) {
  if (utf8.isEmpty()) return {};
  const QString driveHost = LibraryHosts::driveFileHost();
  if (std::optional<PostList> posts = readCatalogueFast(utf8, driveHost)) return std::move(*posts);
  const std::optional<Json> parsed = json::parse(utf8);
  return parsed ? postsOfCatalogue(*parsed, driveHost) : PostList{};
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
  QString t = id.trimmed();
  const qsizetype at = t.lastIndexOf(QLatin1String(".post-"));
  if (at >= 0) return t.mid(at + 6).trimmed();
  if (t.startsWith(QLatin1String("post-"))) return t.mid(5).trimmed();
  return t;
}
