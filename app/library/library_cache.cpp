#include "library/library_cache.h"

#include "platform/core/future_result.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QtConcurrentRun>

#include "library/catalogue_parsing.h"
#include "platform/core/atomic_file_writer.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "library/library_log.h"
#include "platform/core/preferences.h"
#include "library/library_preference_keys.h"

namespace {
const QString kBackupAsset = QStringLiteral("assets/data/catalog_backup.json");

// A cache file we cannot read stays on disk under another name, so nothing the user had is
// lost, and the next save writes a fresh one.
void keepAside(const QString &path) {
  const QString aside = path + QStringLiteral(".damaged-") + QString::number(Clock::nowMs());
  if (!QFile::rename(path, aside))
    qCWarning(lcLibrary).noquote() << QStringLiteral(
        "Error loading cached posts from file: could not move the unreadable cache aside");
}

FileWriteResult writeWhole(const QString &path, const Json &list) {
  return AtomicFileWriter::writeWhole(path, json::dump(list));
}
}  // namespace

QString LibraryCache::cacheFilePath() {
  return Folders::ensure(Folders::appData()) + QStringLiteral("/vespra_catalog_cache.json");
}

QCoro::Task<bool> LibraryCache::isCacheFresh() {
  const QFileInfo file(cacheFilePath());
  if (!file.exists() || file.size() < 1024) co_return false;
  const qint64 written = library_preferences::catalogCacheTime.get();
  if (written <= 0) co_return false;
  co_return Clock::nowMs() - written < 7200000;
}

QCoro::Task<PostList> LibraryCache::loadCachedPosts() {
  const QString path = cacheFilePath();
  QFile cache(path);
  if (cache.exists()) {
    QByteArray bytes;
    if (cache.open(QIODevice::ReadOnly)) bytes = cache.readAll();
    cache.close();
    if (!bytes.isEmpty()) {
      PostList posts = co_await parseAndSortPostsInWorker(bytes);
      if (!posts.isEmpty()) co_return posts;
      qCWarning(lcLibrary).noquote() << QStringLiteral(
          "Error loading cached posts from file: the cache file lists no readable files");
      keepAside(path);
    }
  }
  if (auto backup = AssetBundle::load(kBackupAsset); backup && !backup->isEmpty()) {
    PostList posts = co_await parseAndSortPostsInWorker(*backup);
    if (!posts.isEmpty()) {
      qCInfo(lcLibrary).noquote() << QStringLiteral("Loaded %1 posts from emergency asset backup.").arg(posts.size());
      co_return posts;
    }
    qCWarning(lcLibrary).noquote() << QStringLiteral(
        "Error loading bundled backup posts: the backup lists no readable files");
  } else {
    qCWarning(lcLibrary).noquote() << QStringLiteral("Error loading bundled backup posts: the backup asset is missing");
  }
  co_return PostList{};
}

QCoro::Task<> LibraryCache::saveCachedPosts(PostList posts) {
  if (posts.size() < kTrustedMinimum) {
    qCWarning(lcLibrary).noquote()
        << QStringLiteral("Skipping cache save: post count (%1) is suspiciously low.").arg(posts.size());
    co_return;
  }
  const QString path = cacheFilePath();
  sortNewestFirst(posts);
  Json list = Json::array();
  for (const Post &p : posts) list.push_back(p.toJson());
  const FileWriteResult written = co_await futureResult(QtConcurrent::run(&writeWhole, path, std::move(list)));
  if (!written.ok()) {
    qCWarning(lcLibrary).noquote() << QStringLiteral("Error saving cached posts: ") + written.detail;
    co_return;
  }
  library_preferences::catalogCacheTime.set(Clock::nowMs());
}
