// The downloads record: one entry per file, newest first; entries whose copy has gone or that
// cannot be read are left out, and the count follows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "library/downloads_service.h"
#include "platform/core/preferences.h"
#include "support/coro.h"
#include "support/file_faults.h"
#include "support/json_mutations.h"
#include "support/log_capture.h"
#include "support/test_root.h"

namespace {

class DownloadsTest : public PlatformTest {
 protected:
  QString copy(const QString &name) {
    QString path = DownloadsService::downloadsFolder() + QLatin1Char('/') + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("%PDF-1.4 test");
    return path;
  }
  static DownloadItem item(const QString &id, const QString &path) {
    DownloadItem d;
    d.id = id;
    d.title = QStringLiteral("Title ") + id;
    d.filePath = path;
    return d;
  }
};

TEST_F(DownloadsTest, SavingKeepsOneEntryPerFileAtTheFront) {
  runTask(DownloadsService::saveDownload(item(QStringLiteral("a"), copy(QStringLiteral("a.pdf")))));
  runTask(DownloadsService::saveDownload(item(QStringLiteral("b"), copy(QStringLiteral("b.pdf")))));
  DownloadItem again = item(QStringLiteral("a"), copy(QStringLiteral("a2.pdf")));
  again.publicUri = QStringLiteral("/workspace/PDFs/a.pdf");
  runTask(DownloadsService::saveDownload(again));
  const QList<DownloadItem> items = runTask(DownloadsService::getDownloads());
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].id, "a");
  EXPECT_EQ(items[0].publicUri.value_or(QString()), "/workspace/PDFs/a.pdf");
  EXPECT_FALSE(items[1].publicUri);
  EXPECT_EQ(DownloadsService::downloadsCountNotifier().value(), 2);

  runTask(DownloadsService::removeDownload(QStringLiteral("nobody")));
  EXPECT_EQ(Preferences::getStringList(QStringLiteral("vespra_downloads_list"))->size(), 2);
  runTask(DownloadsService::removeDownload(QStringLiteral("b")));
  EXPECT_FALSE(QFile::exists(DownloadsService::downloadsFolder() + QStringLiteral("/b.pdf")));
  EXPECT_EQ(runTask(DownloadsService::getDownloadedIds()), QSet<QString>{QStringLiteral("a")});
  EXPECT_EQ(DownloadsService::downloadsCountNotifier().value(), 1);
}

TEST_F(DownloadsTest, DamagedOrStaleEntriesCostOnlyThemselves) {
  const QString kept = copy(QStringLiteral("kept.pdf"));
  const QString good = json::dumpText(item(QStringLiteral("kept"), kept).toJson());
  Preferences::setStringList(
      QStringLiteral("vespra_downloads_list"),
      {good, json::dumpText(item(QStringLiteral("gone"), kept + QStringLiteral(".missing")).toJson()),
       QStringLiteral("{not json"), QString(QByteArray(300000, '[')), QStringLiteral("[1, 2]"),
       QStringLiteral("{\"id\": \"x\", \"title\": 5, \"filePath\": \"") + kept + QStringLiteral("\"}"),
       QStringLiteral("{\"id\": \"late\", \"filePath\": \"") + kept +
           QStringLiteral("\", \"downloadedAt\": \"soon\"}")});
  const QList<DownloadItem> items = runTask(DownloadsService::getDownloads());
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(items[0].id, "kept");
  EXPECT_EQ(items[1].id, "late");
  EXPECT_TRUE(items[1].downloadedAt.isValid());
  for (const QByteArray &entry : json_mutations::of(good.toUtf8(), 99, 600)) {
    Preferences::setStringList(QStringLiteral("vespra_downloads_list"), {QString::fromUtf8(entry), good});
    ASSERT_TRUE(runTask(DownloadsService::getDownloadedIds()).contains(QStringLiteral("kept")))
        << entry.left(200).toStdString();
  }
}

TEST(DownloadsFormatTest, SizesReadInKilobytesOrMegabytes) {
  const struct {
    qint64 bytes;
    const char16_t *text;
  } cases[] = {{0, u"0 ميجابايت"}, {1536, u"1.5 كيلوبايت"}, {1048575, u"1024.0 كيلوبايت"}, {5242880, u"5.0 ميجابايت"}};
  for (const auto &c : cases) EXPECT_EQ(DownloadsService::formatBytes(c.bytes), QString::fromUtf16(c.text));
}

}  // namespace

// A stored list can name any path: only a copy inside the downloads folder is ever deleted, a
// link inside it that leads out included; the record goes either way.
TEST_F(DownloadsTest, DeletionStaysInsideTheDownloadsFolder) {
  const QString outsideDir = DownloadsService::downloadsFolder() + QStringLiteral("/../elsewhere");
  QDir().mkpath(outsideDir);
  const QString outside = outsideDir + QStringLiteral("/keep.pdf");
  QFile(copy(QStringLiteral("x.pdf"))).rename(outside);
  const QString link = DownloadsService::downloadsFolder() + QStringLiteral("/link.pdf");
  ASSERT_TRUE(QFile::link(outside, link));
  const QString traversal = DownloadsService::downloadsFolder() + QStringLiteral("/../elsewhere/keep.pdf");
  const struct {
    const char *id;
    QString path;
    DownloadsService::Removal expected;
  } cases[] = {
      {"outside", outside, DownloadsService::Removal::leftOutsideFolder},
      {"traversal", traversal, DownloadsService::Removal::leftOutsideFolder},
      {"link", link, DownloadsService::Removal::leftOutsideFolder},
      {"inside", copy(QStringLiteral("in.pdf")), DownloadsService::Removal::removed},
  };
  for (const auto &c : cases) {
    runTask(DownloadsService::saveDownload(item(QString::fromLatin1(c.id), c.path)));
    EXPECT_EQ(runTask(DownloadsService::removeDownload(QString::fromLatin1(c.id))), c.expected) << c.id;
    EXPECT_FALSE(runTask(DownloadsService::getDownloadedIds()).contains(QString::fromLatin1(c.id))) << c.id;
    EXPECT_TRUE(QFile::exists(outside)) << c.id;
  }
  EXPECT_FALSE(QFile::exists(DownloadsService::downloadsFolder() + QStringLiteral("/in.pdf")));
  EXPECT_EQ(runTask(DownloadsService::removeDownload(QStringLiteral("inside"))), DownloadsService::Removal::notFound);
}

// A copy the system will not delete (its folder may not be written) is not passed off as
// deleted: the record goes, the copy stays, and the outcome and the log say so.
TEST_F(DownloadsTest, ACopyThatCannotBeDeletedIsSaidSo) {
  if (!file_faults::runWithoutRootFileRights()) return;
  const QString path = copy(QStringLiteral("kept.pdf"));
  runTask(DownloadsService::saveDownload(item(QStringLiteral("kept"), path)));
  LogCapture log;
  {
    file_faults::ReadOnly locked(DownloadsService::downloadsFolder());
    EXPECT_EQ(runTask(DownloadsService::removeDownload(QStringLiteral("kept"))),
              DownloadsService::Removal::copyNotDeleted);
  }
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_FALSE(runTask(DownloadsService::getDownloadedIds()).contains(QStringLiteral("kept")));
  const QList<LoggedMessage> lines = log.in(QStringLiteral("tarnavelo.library"));
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines.first().text.contains(QStringLiteral("not deleted")));
}
