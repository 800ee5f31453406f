#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "library/downloads_service.h"
#include "library/library_cache.h"
#include "platform/asset_bundle.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "support/coro.h"
#include "support/json_mutations.h"
#include "support/test_root.h"

namespace {

Json post(const char *id, const char *title) {
  return Json{{"id", id}, {"title", title}, {"gradeId", "p4"}, {"labels", {"مذكرات", "p4"}},
              {"published", "2026-01-02T10:00:00.000"}, {"pageCount", "12"}};
}

void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QString downloadEntry(const QString &id, const QString &path) {
  return json::dumpText(Json{{"id", json::toStd(id)}, {"localPath", json::toStd(path)}});
}

}  // namespace

class LibraryStoresTest : public PlatformTest {
 protected:
  void SetUp() override { logging::setSinkForTesting([this](const QString &line) { lines_ << line; }); }
  void TearDown() override { AssetBundle::resetForTesting(); }
  QStringList lines_;
};

// A damaged cache file gives way to the backup catalogue; a damaged backup as well leaves an
// empty list, each source with its line.
TEST_F(LibraryStoresTest, ADamagedCacheGivesWayToTheBackupCatalogue) {
  const QString assets = root_->path() + QStringLiteral("/assets");
  AssetBundle::setRootForTesting(assets);
  writeFile(assets + QStringLiteral("/data/catalog_backup.json"), json::dump(Json{{"posts", {post("b1", "Backup")}}}));
  for (const QByteArray &cache : {QByteArray("{\"posts\": [{\"id\": "), QByteArray(500000, '['), QByteArray("[]"),
                                  QByteArray("{\"posts\": {\"id\": 1}}")}) {
    writeFile(LibraryCache::cacheFilePath(), cache);
    lines_.clear();
    const PostList posts = runTask(LibraryCache::loadCachedPosts());
    ASSERT_EQ(posts.size(), 1) << cache.left(20).toStdString();
    EXPECT_EQ(posts[0].id, "b1");
    EXPECT_EQ(lines_.filter(QStringLiteral("the cache file")).size(), 1) << lines_.join('\n').toStdString();
  }
  writeFile(assets + QStringLiteral("/data/catalog_backup.json"), "{\"posts\": [");
  EXPECT_TRUE(runTask(LibraryCache::loadCachedPosts()).isEmpty());
  EXPECT_EQ(lines_.filter(QStringLiteral("the backup catalogue is not a catalogue")).size(), 1);
}

// Damaged copies of a catalogue: each gives its files, or nothing with a line saying why; no
// field of a file ever holds raw JSON.
TEST_F(LibraryStoresTest, DamagedCataloguesAreReadOrRefusedWithAReason) {
  const QByteArray catalogue =
      json::dump(Json{{"posts", {post("a", "First"), post("b", "Second"), post("c", "Third")}}});
  for (const QByteArray &bytes : json_mutations::of(catalogue, 4242, 3000)) {
    lines_.clear();
    const PostList posts = LibraryCache::parseCatalogue(bytes, QStringLiteral("the catalogue"));
    if (posts.isEmpty()) ASSERT_FALSE(lines_.isEmpty()) << bytes.left(200).toStdString();
    for (const Post &p : posts)
      for (const QString &field : QStringList{p.id, p.title, p.summary, p.author, p.pageCount} + p.labels)
        ASSERT_FALSE(json_mutations::looksLikeRawJson(field)) << bytes.left(200).toStdString();
  }
}

// The downloads list keeps the entries whose file is still there; a damaged entry costs only
// itself, with a line, and a list of the wrong shape reads as none.
TEST_F(LibraryStoresTest, DamagedDownloadEntriesCostOnlyThemselves) {
  const QString file = Folders::ensure(Folders::documents()) + QStringLiteral("/kept.pdf");
  writeFile(file, "%PDF");
  const QString good = downloadEntry(QStringLiteral("kept"), file);
  const QStringList entries = {good,
                               downloadEntry(QStringLiteral("gone"), file + QStringLiteral(".missing")),
                               QStringLiteral("{not json"),
                               QString(QByteArray(300000, '[')),
                               QStringLiteral("[1, 2]"),
                               QStringLiteral("{\"id\": 5, \"localPath\": {\"x\": 1}}"),
                               downloadEntry(QString(), file)};
  Preferences::setStringList(QStringLiteral("vespra_downloads_list"), entries);
  EXPECT_EQ(runTask(DownloadsService::getDownloadedIds()), QSet<QString>{QStringLiteral("kept")});
  EXPECT_EQ(DownloadsService::downloadsCountNotifier().value(), 1);
  EXPECT_EQ(lines_.filter(QStringLiteral("DownloadsService.getDownloadedIds error: ")).size(), 3) << lines_.join('\n').toStdString();

  for (const QByteArray &entry : json_mutations::of(good.toUtf8(), 99, 1200)) {
    Preferences::setStringList(QStringLiteral("vespra_downloads_list"), {QString::fromUtf8(entry), good});
    ASSERT_TRUE(runTask(DownloadsService::getDownloadedIds()).contains(QStringLiteral("kept"))) << entry.left(200).toStdString();
  }

  Preferences::setString(QStringLiteral("vespra_downloads_list"), good);
  EXPECT_TRUE(runTask(DownloadsService::getDownloadedIds()).isEmpty());
  EXPECT_EQ(DownloadsService::downloadsCountNotifier().value(), 0);
}
