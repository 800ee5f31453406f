// A file stored by the embedded backend when the disk is full: the upload fails as a storage
// without room does, the file stored before stays byte for byte and nothing half-written lies
// beside it; with room again the upload goes through.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "cloud_contract.h"
#include "platform/core/folders.h"
#include "support/file_faults.h"

namespace {

QByteArray storedBytes(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EmbeddedFilesFullDisk : public PlatformTest {
 protected:
  void SetUp() override { CloudRules::install(openRulesForTesting()); }
};

TEST_F(EmbeddedFilesFullDisk, AStoredFileStaysWholeWhenTheDiskIsFull) {
  file_faults::SmallDisk disk(4 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  Folders::setRootForTesting(disk.path() + QStringLiteral("/root"));
  {
    std::shared_ptr<CloudApp> app = CloudApp::initialize(CloudOptions{.backend = QStringLiteral("embedded")});
    Files &files = *app->files();
    const QString object = QStringLiteral("pending_submissions/sub_1_note.pdf");
    const QByteArray earlier = QByteArray("%PDF-1.4 ").leftJustified(100000, 'e');
    await(files.putBytes(object, earlier, QStringLiteral("application/pdf")).result());
    const QString stored = QUrl(await(files.downloadUrl(object))).toLocalFile();
    ASSERT_EQ(storedBytes(stored), earlier);

    disk.fill();
    const QByteArray later = QByteArray("%PDF-1.4 ").leftJustified(500000, 'l');
    EXPECT_EQ(failureCode(files.putBytes(object, later, QStringLiteral("application/pdf")).result()),
              QStringLiteral("quota-exceeded"));
    EXPECT_EQ(storedBytes(stored), earlier);
    EXPECT_EQ(QDir(QFileInfo(stored).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(stored).fileName()});

    disk.makeRoom();
    await(files.putBytes(object, later, QStringLiteral("application/pdf")).result());
    EXPECT_EQ(storedBytes(stored), later);
  }
  Folders::setRootForTesting(root_->path());
}

}  // namespace
