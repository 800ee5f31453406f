// The catalogue's sources in their order and the rules that merge and trust them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "library/blogger_service.h"
#include "library/catalogue_parsing.h"
#include "library/firestore_catalog_service.h"
#include "library/library_cache.h"
#include "platform/core/asset_bundle.h"
#include "platform/core/clock.h"
#include "platform/core/config.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/fake_http_endpoint.h"
#include "support/test_root.h"
#include "task_failure.h"

namespace {

Json files(int count, const std::string &prefix = "f", int firstNumber = 0) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(firstNumber + i);
    list.push_back(
        Json{{"id", prefix + n}, {"title", "File " + n}, {"gradeId", "p4"}, {"published", "2026-01-01T00:00:00.000"}});
  }
  return list;
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

class CatalogueSourcesTest : public PlatformTest {
 protected:
  void SetUp() override {
    logging::setSinkForTesting([this](const QString &line) { lines_ << line; });
    AssetBundle::setRootForTesting(root_->path() + QStringLiteral("/assets"));
  }
  void TearDown() override {
    AssetBundle::resetForTesting();
    logging::setSinkForTesting(nullptr);
  }
  void useCatalogueHost() {
    Config::setForTesting(Json{{"endpoints", {{"catalogHost", json::toStd(http_.url().toString())}}}});
  }
  void writeBackup(const Json &list) {
    writeFile(root_->path() + QStringLiteral("/assets/data/catalog_backup.json"), json::dump(list));
  }
  QStringList lines_;
  FakeHttpEndpoint http_;
};

TEST_F(CatalogueSourcesTest, AFreshCacheAnswersWithoutTheNetworkUnlessRefreshed) {
  useCatalogueHost();
  http_.respondJson(QStringLiteral("/api/catalog.json"), files(520, "live"));
  PostList cached;
  for (const Json &o : files(600)) cached << Post::fromJson(o);
  runTask(LibraryCache::saveCachedPosts(cached));

  BloggerService service;
  EXPECT_EQ(runTask(service.fetchPosts(false)).size(), 600);
  EXPECT_FALSE(service.complete());
  EXPECT_TRUE(http_.requests().isEmpty());

  const PostList live = runTask(service.fetchPosts(true));
  EXPECT_EQ(live.size(), 520);
  EXPECT_TRUE(service.complete());

  // Two hours later the cache is stale and the walk goes out again.
  QDateTime later = QDateTime::currentDateTime().addSecs(7201);
  Clock::setNowForTesting([later] { return later; });
  EXPECT_FALSE(runTask(LibraryCache::isCacheFresh()));
}

TEST_F(CatalogueSourcesTest, TheCatalogueFileNeedsFiveHundredDistinctFiles) {
  useCatalogueHost();
  Json repeated = files(450);
  for (const Json &again : files(150, "f")) repeated.push_back(again);
  http_.respondJson(QStringLiteral("/api/catalog.json"), repeated);
  http_.respondJson(QStringLiteral("/catalog.json"), files(500, "b"));
  BloggerService service;
  const PostList posts = runTask(service.fetchPosts(true));
  EXPECT_EQ(posts.size(), 500);
  EXPECT_EQ(posts.first().id, "b0");  // the file's own order is kept
  EXPECT_TRUE(service.complete());

  http_.respondJson(QStringLiteral("/catalog.json"), files(499, "b"));
  writeBackup(files(3, "backup"));
  EXPECT_EQ(runTask(service.fetchPosts(true)).size(), 3);
  EXPECT_FALSE(service.complete());
}

TEST_F(CatalogueSourcesTest, CloudChunksCountOnlyWhenAllFourArePresent) {
  Json recent = files(2, "post-r");
  seedDocument(QStringLiteral("catalog_meta/recent"), Json{{"data", recent.dump()}});
  seedDocument(QStringLiteral("catalog_chunks/primary"), Json{{"data", files(300, "p").dump()}});
  seedDocument(QStringLiteral("catalog_chunks/prep"), Json{{"items", files(200, "m")}});
  seedDocument(QStringLiteral("catalog_chunks/secondary"), Json{{"items", files(1, "r")}});  // "r0" repeats "post-r0"
  EXPECT_TRUE(runTask(FirestoreCatalogService::fetchFromFirestore()).isEmpty());
  EXPECT_EQ(lines_.filter(QStringLiteral("Incomplete Firestore chunks loaded (3/4)")).size(), 1);

  seedDocument(QStringLiteral("catalog_chunks/general"), Json{{"items", {Json{{"title", "no id"}}, 5}}});
  const PostList posts = runTask(FirestoreCatalogService::fetchFromFirestore());
  EXPECT_EQ(posts.size(), 502);
  BloggerService service;
  EXPECT_EQ(runTask(service.fetchPosts(true)).size(), 502);
  EXPECT_TRUE(service.complete());
}

TEST_F(CatalogueSourcesTest, ADamagedCacheIsKeptAsideAndOneBadRecordIsSkipped) {
  Json backup = files(2, "backup");
  backup.push_back(Json{{"id", "broken"}, {"title", 12}});
  backup.push_back("not an object");
  writeBackup(backup);
  for (const QByteArray &cache : {QByteArray("{\"posts\": [{\"id\": "), QByteArray(500000, '['), QByteArray("[]")}) {
    writeFile(LibraryCache::cacheFilePath(), cache);
    const PostList posts = runTask(LibraryCache::loadCachedPosts());
    ASSERT_EQ(posts.size(), 2) << cache.left(20).toStdString();
    EXPECT_FALSE(QFile::exists(LibraryCache::cacheFilePath()));
    const QStringList aside = QDir(QFileInfo(LibraryCache::cacheFilePath()).absolutePath())
                                  .entryList({QStringLiteral("vespra_catalog_cache.json.damaged-*")});
    EXPECT_FALSE(aside.isEmpty());
    for (const QString &name : aside)
      QFile::remove(QFileInfo(LibraryCache::cacheFilePath()).absolutePath() + "/" + name);
  }
  writeBackup(Json::array());
  BloggerService service;
  EXPECT_TRUE(failureOf([&] { return service.fetchPosts(true); }));
}

TEST_F(CatalogueSourcesTest, OnlyAWholeCatalogueIsSavedNewestFirst) {
  PostList posts;
  for (const Json &o : files(499)) posts << Post::fromJson(o);
  runTask(LibraryCache::saveCachedPosts(posts));
  EXPECT_FALSE(QFile::exists(LibraryCache::cacheFilePath()));
  EXPECT_FALSE(Preferences::getInt(QStringLiteral("vespra_catalog_cache_ts_ms")));
  Post newest = Post::fromJson(Json{{"id", "newest"}, {"published", "2026-06-01T00:00:00.000"}});
  posts << newest;
  runTask(LibraryCache::saveCachedPosts(posts));
  QFile file(LibraryCache::cacheFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const auto saved = json::parse(file.readAll());
  ASSERT_TRUE(saved && saved->is_array());
  EXPECT_EQ(saved->size(), 500u);
  EXPECT_EQ((*saved)[0]["id"], "newest");
  EXPECT_GT(Preferences::getInt(QStringLiteral("vespra_catalog_cache_ts_ms"), 0), 0);
  EXPECT_TRUE(runTask(LibraryCache::isCacheFresh()));
}

TEST_F(CatalogueSourcesTest, TheBloggerFeedIsReadPageByPageAndAFailedPageGivesItUp) {
  Config::setForTesting(
      Json{{"endpoints", {{"bloggerHost", json::toStd(http_.url().toString())}}}, {"library", {{"blogId", "42"}}}});
  QList<int> starts;
  int failAt = 0;
  http_.server().route(QStringLiteral("/feeds/42/posts/default"), [&](const LoopbackHttpServer::Request &request) {
    const int start = request.query.queryItemValue(QStringLiteral("start-index")).toInt();
    starts << start;
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("max-results")), "150");
    EXPECT_EQ(request.query.queryItemValue(QStringLiteral("alt")), "json");
    LoopbackHttpServer::Response response;
    if (start == failAt) {
      response.status = 500;
      return std::optional(response);
    }
    Json entries = Json::array();
    for (int n = start; n < std::min(start + 150, 321); ++n)
      entries.push_back(Json{{"id", {{"$t", "tag:blogger.com,1999:blog-42.post-" + std::to_string(n)}}},
                             {"title", {{"$t", "Revision " + std::to_string(n) + " prep 1"}}}});
    response.body = "// API callback\ncallback(" +
                    json::dump(Json{{"feed", {{"entry", entries}, {"openSearch$totalResults", {{"$t", "320"}}}}}}) +
                    ");";
    return std::optional(response);
  });
  BloggerService service;
  const PostList posts = runTask(service.fetchPosts(true));
  EXPECT_EQ(posts.size(), 320);
  EXPECT_EQ(starts, (QList<int>{1, 151, 301}));
  EXPECT_TRUE(service.complete());
  EXPECT_EQ(canonicalPostId(posts.first().id), "1");

  starts.clear();
  failAt = 151;
  writeBackup(files(3, "backup"));
  EXPECT_EQ(runTask(service.fetchPosts(true)).size(), 3);
  EXPECT_FALSE(service.complete());
  EXPECT_EQ(lines_.filter(QStringLiteral("Blogger live fetch error: Blogger HTTP error: 500")).size(), 1);

  EXPECT_TRUE(BloggerService::decodeFeedPage(QStringLiteral("{\"feed\": {}}")));
  EXPECT_FALSE(BloggerService::decodeFeedPage(QStringLiteral("callback([1, 2]);")));
  EXPECT_FALSE(BloggerService::decodeFeedPage(QStringLiteral("<html>")));
}

}  // namespace
