#include "library/library_cache.h"

#include <QFile>

#include "platform/asset_bundle.h"
#include "platform/folders.h"
#include "platform/log.h"

QString LibraryCache::cacheFilePath() { return Folders::appData() + QStringLiteral("/catalog_cache.json"); }

PostList LibraryCache::parseCatalogue(const QByteArray &bytes, const QString &source) {
  PostList posts;
  QString reason = QStringLiteral("neither a list nor an object with a \"posts\" list");
  auto parsed = json::parse(bytes, &reason);
  const Json *list = nullptr;
  if (parsed && parsed->is_array()) list = &*parsed;
  if (parsed && parsed->is_object() && parsed->contains("posts") && (*parsed)["posts"].is_array()) list = &(*parsed)["posts"];
  if (!list) {
    logging::error(QStringLiteral("LibraryCache"), QStringLiteral("parse"),
                   source + QStringLiteral(" is not a catalogue: ") + reason);
    return posts;
  }
  int skipped = 0;
  for (const Json &item : *list) {
    if (item.is_object()) {
      posts << Post::fromJson(item);
    } else {
      ++skipped;
    }
  }
  if (skipped > 0)
    logging::error(QStringLiteral("LibraryCache"), QStringLiteral("parse"),
                   source + QStringLiteral(": %1 entries that are not files were skipped").arg(skipped));
  if (posts.isEmpty())
    logging::error(QStringLiteral("LibraryCache"), QStringLiteral("parse"), source + QStringLiteral(" lists no files"));
  return posts;
}

QCoro::Task<PostList> LibraryCache::loadCachedPosts() {
  QFile cache(cacheFilePath());
  if (cache.open(QIODevice::ReadOnly)) {
    PostList posts = parseCatalogue(cache.readAll(), QStringLiteral("the cache file"));
    if (!posts.isEmpty()) co_return posts;
  }
  if (auto backup = AssetBundle::load(QStringLiteral("assets/data/catalog_backup.json"))) {
    co_return parseCatalogue(*backup, QStringLiteral("the backup catalogue"));
  }
  logging::error(QStringLiteral("LibraryCache"), QStringLiteral("loadCachedPosts"), QStringLiteral("no backup catalogue"));
  co_return PostList{};
}
