#include "library/blogger_service.h"

#include <QSet>
#include <QStringDecoder>
#include <stdexcept>

#include "library/catalogue_parsing.h"
#include "library/firestore_catalog_service.h"
#include "library/library_cache.h"
#include "library/library_hosts.h"
#include "platform/core/http_client.h"
#include "library/library_log.h"
#include "platform/core/user_facing_error.h"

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
        qCInfo(lcLibrary).noquote()
            << QStringLiteral("Loaded %1 posts from Edge CDN (%2)").arg(posts.size()).arg(url.toString());
        co_return posts;
      }
    } catch (const std::exception &e) {
      qCWarning(lcLibrary).noquote() << QStringLiteral("Edge catalog fetch error (%1): ").arg(url.toString()) +
                                            QString::fromUtf8(e.what());
    }
  }
  co_return PostList{};
}

std::optional<Json> BloggerService::decodeFeedPage(const QString &raw) {
  QString text = raw.trimmed();
  if (text.startsWith(QLatin1String("//"))) {
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    text = end < 0 ? QString() : text.mid(end + 1).trimmed();
  }
  if (!text.startsWith(QLatin1Char('{')) && !text.startsWith(QLatin1Char('['))) {
    const qsizetype open = text.indexOf(QLatin1Char('('));
    const qsizetype close = text.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && open < close) text = text.mid(open + 1, close - open - 1).trimmed();
  }
  auto parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  return parsed;
}

QCoro::Task<std::optional<PostList>> BloggerService::fetchFromBloggerFeed() {
  const QString blogId = LibraryHosts::blogId();
  if (blogId.isEmpty()) co_return std::nullopt;
  const QUrl feed =
      LibraryHosts::bloggerHost().resolved(QUrl(QStringLiteral("/feeds/") + blogId + QStringLiteral("/posts/default")));
  PostList posts;
  QSet<QString> seen;
  int start = 1;
  int total = 1;
  while (start <= total && posts.size() < 5000) {
    QUrl page = feed;
    page.setQuery(QStringLiteral("alt=json&max-results=150&start-index=%1").arg(start));
    HttpRequestOptions options;
    options.timeoutMs = 8000;
    options.maxBytes = 32 * 1024 * 1024;
    const HttpResponse response = co_await HttpClient::get(page, options);
    if (!response.error.isEmpty()) throw std::runtime_error(response.error.toStdString());
    if (response.status != 200) throw std::runtime_error("Blogger HTTP error: " + std::to_string(response.status));
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = strict.decode(response.body);
    if (strict.hasError()) throw std::runtime_error("the feed page is not UTF-8");
    const std::optional<Json> decoded = decodeFeedPage(text);
    if (!decoded) throw std::runtime_error("the feed page is not a JSON object");
    const Json feedObject = decoded->value("feed", Json::object());
    const Json entries = feedObject.is_object() ? feedObject.value("entry", Json::array()) : Json::array();
    if (!entries.is_array()) throw std::runtime_error("the feed's entries are not a list");
    bool totalRead = false;
    if (feedObject.is_object()) {
      if (auto it = feedObject.find("openSearch$totalResults"); it != feedObject.end() && it->is_object()) {
        bool ok = false;
        const int n = json::asText(it->value("$t", Json())).toInt(&ok);
        if (ok) {
          total = n;
          totalRead = true;
        }
      }
    }
    if (!totalRead) total = static_cast<int>(entries.size());
    if (entries.empty()) break;
    for (const Json &entry : entries) {
      Post post = Post::fromEntry(entry);
      const QString key = canonicalPostId(post.id);
      if (seen.contains(key)) continue;
      seen.insert(key);
      posts << std::move(post);
    }
    start += static_cast<int>(entries.size());
  }
  if (posts.size() >= LibraryCache::kTrustedMinimum || (total > 0 && posts.size() >= total)) {
    qCInfo(lcLibrary).noquote() << QStringLiteral("Loaded %1 posts from live Blogger feed").arg(posts.size());
    co_return posts;
  }
  co_return std::nullopt;
}

QCoro::Task<PostList> BloggerService::fetchPosts(bool forceRefresh) {
  complete_ = false;
  if (!forceRefresh && co_await LibraryCache::isCacheFresh()) {
    PostList cached = co_await LibraryCache::loadCachedPosts();
    if (cached.size() >= LibraryCache::kTrustedMinimum) {
      qCInfo(lcLibrary).noquote()
          << QStringLiteral("Using fresh local cache (%1 posts, within TTL)").arg(cached.size());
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
    qCInfo(lcLibrary).noquote()
        << QStringLiteral("Successfully loaded %1 posts from Firebase Firestore").arg(cloud.size());
    co_return cloud;
  }
  try {
    if (std::optional<PostList> feed = co_await fetchFromBloggerFeed()) {
      complete_ = true;
      co_return *feed;
    }
  } catch (const std::exception &e) {
    qCWarning(lcLibrary).noquote() << QStringLiteral("Blogger live fetch error: ") + QString::fromUtf8(e.what());
  }
  PostList offline = co_await LibraryCache::loadCachedPosts();
  if (!offline.isEmpty()) {
    qCInfo(lcLibrary).noquote()
        << QStringLiteral("Loaded %1 posts from offline local cache/asset backup").arg(offline.size());
    co_return offline;
  }
  throw UserFacingError(QStringLiteral(u"تعذر تحميل محتوى المكتبة"));
}
