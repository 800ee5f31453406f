#include "library/blogger_service.h"

#include <QSet>
#include <QStringDecoder>
#include <stdexcept>

#include "library/catalogue_parsing.h"
#include "library/firestore_catalog_service.h"
#include "library/library_cache.h"
#include "library/library_hosts.h"
#include "platform/http_client.h"
#include "platform/log.h"

QCoro::Task<PostList> BloggerService::fetchFromEdgeCatalog() {
  const QUrl host = LibraryHosts::catalogueHost();
  if (!host.isValid() || host.isEmpty()) co_return PostList{};
  for (const QString &path : {QStringLiteral("/api/catalog.json"), QStringLiteral("/catalog.json")}) {
    const QUrl url = host.resolved(QUrl(path));
    try {
      HttpRequestOptions options;
      options.timeoutMs = 8000;
      options.maxBytes = 64 * 1024 * 1024;
      const HttpResponse response = co_await HttpClient::get(url, options);
      if (!response.error.isEmpty()) throw std::runtime_error(response.error.toStdString());
      if (response.status != 200) continue;
      QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      (void)QString(strict.decode(response.body));
      if (strict.hasError()) throw std::runtime_error("the catalogue file is not UTF-8");
      const PostList parsed = co_await parsePostsListInWorker(response.body);
      PostList posts;
      QSet<QString> seen;
      for (const Post &post : parsed) {
        const QString canonical = canonicalPostId(post.id);
        if (!canonical.isEmpty()) {
          if (seen.contains(canonical)) continue;
          seen.insert(canonical);
        }
        posts << post;
      }
      if (posts.size() >= LibraryCache::kTrustedMinimum) {
        logging::line(QStringLiteral("Loaded %1 posts from Edge CDN (%2)").arg(posts.size()).arg(url.toString()));
        co_return posts;
      }
    } catch (const std::exception &e) {
      logging::line(QStringLiteral("Edge catalog fetch error (%1): ").arg(url.toString()) + QString::fromUtf8(e.what()));
    }
  }
  co_return PostList{};
}

QCoro::Task<PostList> BloggerService::fetchPosts(bool forceRefresh) {
  complete_ = false;
  if (!forceRefresh && co_await LibraryCache::isCacheFresh()) {
    PostList cached = co_await LibraryCache::loadCachedPosts();
    if (cached.size() >= LibraryCache::kTrustedMinimum) {
      logging::line(QStringLiteral("Using fresh local cache (%1 posts, within TTL)").arg(cached.size()));
      co_return cached;
    }
  }
  PostList edge = co_await fetchFromEdgeCatalog();
  if (edge.size() >= LibraryCache::kTrustedMinimum) {
    complete_ = true;
    co_return edge;
  }
  PostList cloud = co_await FirestoreCatalogService::fetchFromFirestore();
  if (cloud.size() >= LibraryCache::kTrustedMinimum) {
    complete_ = true;
    logging::line(QStringLiteral("Successfully loaded %1 posts from Firebase Firestore").arg(cloud.size()));
    co_return cloud;
  }
  PostList offline = co_await LibraryCache::loadCachedPosts();
  if (!offline.isEmpty()) {
    logging::line(QStringLiteral("Loaded %1 posts from offline local cache/asset backup").arg(offline.size()));
    co_return offline;
  }
  throw std::runtime_error("تعذر تحميل محتوى المكتبة");
}
