#include "library/catalogue_parsing.h"

#include "platform/core/future_result.h"
#include <QtConcurrent>

#include "library/library_hosts.h"
#include "library/smart_classifier.h"
#include "platform/core/json.h"

namespace {

// Files read per job: large enough that a job's start costs nothing beside it.
constexpr qsizetype kFilesPerJob = 500;

struct FileRange {
  const Json *list;
  qsizetype from, to;
};

// Each job starts and ends with an empty memo, as pool threads outlive a catalogue load.
PostList readRange(const FileRange &range, const QString &driveHost) {
  SmartClassifier::clearThreadMemo();
  PostList posts;
  posts.reserve(range.to - range.from);
  for (qsizetype i = range.from; i < range.to; ++i) {
    const Json &item = (*range.list)[static_cast<size_t>(i)];
    if (!item.is_object()) continue;
    try {
      posts << Post::fromJson(item, driveHost);
    } catch (const std::exception &) {
      // One damaged record is dropped; the rest of the catalogue stands.
    }
  }
  SmartClassifier::clearThreadMemo();
  return posts;
}

}  // namespace

PostList parsePostsList(const QByteArray &utf8) {
  PostList posts;
  if (utf8.isEmpty()) return posts;
  auto parsed = json::parse(utf8);
  if (!parsed) return posts;
  const Json *list = nullptr;
  if (parsed->is_array()) list = &*parsed;
  if (parsed->is_object() && parsed->contains("posts") && (*parsed)["posts"].is_array()) list = &(*parsed)["posts"];
  if (!list) return posts;
  const QString driveHost = LibraryHosts::driveFileHost();
  const auto count = static_cast<qsizetype>(list->size());
  if (count <= kFilesPerJob) return readRange({list, 0, count}, driveHost);
  // Reading and classifying a file needs nothing from the others, so a large catalogue is
  // read on several cores; the calling thread takes part, and the order is kept.
  QList<FileRange> ranges;
  for (qsizetype from = 0; from < count; from += kFilesPerJob) ranges.append({list, from, std::min(count, from + kFilesPerJob)});
  QList<PostList> parts =
      QtConcurrent::blockingMapped(ranges, [&driveHost](const FileRange &range) { return readRange(range, driveHost); });
  posts.reserve(count);
  for (PostList &part : parts) {
    for (Post &post : part) posts << std::move(post);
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
