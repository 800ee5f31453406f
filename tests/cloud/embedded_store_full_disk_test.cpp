// The embedded store on a real full file system: a small tmpfs holds the app data folder and is
// filled to its last byte, as another program filling the disk would. A commit that cannot be
// written fails whole and is said in Arabic, the journal and its checkpoint keep every byte, the
// next start does not take the store for a damaged one, and writes work again once there is room.
#include <QDir>
#include <QFile>

#include "cloud_contract.h"
#include "embedded_store_files.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/folders.h"
#include "support/file_faults.h"

namespace {
constexpr qint64 kDiskBytes = 8 * 1024 * 1024;

QStringList storeFiles() {
  return QDir(Folders::appData()).entryList({QStringLiteral("cloud*.sqlite*")}, QDir::Files, QDir::Name);
}

Json kept() { return Json{{"text", "kept"}}; }
Json large() { return Json{{"text", std::string(300000, 'b')}}; }
}  // namespace

class EmbeddedStoreOnAFullDisk : public PlatformTest {
 protected:
  void SetUp() override {
    if (!disk_.mounted()) GTEST_SKIP() << disk_.skipReason().toStdString();
    Folders::setRootForTesting(QDir(disk_.path()).filePath(QStringLiteral("home")));
    CloudRules::install(openRulesForTesting());
  }
  void TearDown() override {
    // Everything that holds a file on the small disk goes before it is unmounted.
    Cloud::resetForTesting();
    Folders::setRootForTesting(root_->path());
  }

  file_faults::SmallDisk disk_{kDiskBytes};
};

TEST_F(EmbeddedStoreOnAFullDisk, ACommitFailsWholeTheStoreKeepsEveryByteAndWritesWorkOnceThereIsRoom) {
  auto app = openStore();
  const QString uid =
      await(app->auth()->createUserWithEmailAndPassword(QStringLiteral("full@b.c"), QStringLiteral("secret1"))).uid;
  await(app->documents()->doc(QStringLiteral("notes/n1")).set(kept()));
  disk_.fill();
  ASSERT_EQ(disk_.freeBytes(), 0);

  {
    WriteBatch batch = app->documents()->batch();
    batch.set(app->documents()->doc(QStringLiteral("notes/n1")), Json{{"text", "changed"}});
    batch.set(app->documents()->doc(QStringLiteral("notes/big")), large());
    auto full = runTask(capture(batch.commit()));
    ASSERT_TRUE(full.error);
    EXPECT_EQ(full.error->code(), QStringLiteral("resource-exhausted"));
    EXPECT_EQ(
        cloud_error_text::forFailure(std::make_exception_ptr(*full.error)),
        QStringLiteral(u"لا توجد مساحة كافية على القرص، فلم يُحفظ هذا التغيير. أفرغ بعض المساحة ثم أعد المحاولة."));
  }
  // Nothing of the batch is kept, and what was stored still reads, one by one and by query.
  EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/n1")).get()).data, kept());
  EXPECT_FALSE(await(app->documents()->doc(QStringLiteral("notes/big")).get()).exists);
  EXPECT_EQ(await(app->documents()->collection(QStringLiteral("notes")).get()).size(), 1);
  // The store stays usable on the full disk: a refused write does not leave it stuck.
  EXPECT_EQ(failureCode(app->documents()->doc(QStringLiteral("notes/big")).set(large())),
            QStringLiteral("resource-exhausted"));

  // Closing checkpoints the journal into the store file, which cannot grow now: the journal is
  // kept whole, and the next start reads it and finds nothing damaged.
  app.reset();
  EXPECT_TRUE(QFileInfo::exists(storePath() + QStringLiteral("-wal")));
  app = openStore();
  EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::none);
  EXPECT_EQ(storeFiles().filter(QStringLiteral("damaged")), QStringList());
  ASSERT_TRUE(app->auth()->currentUser());
  EXPECT_EQ(app->auth()->currentUser()->uid, uid);
  EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/n1")).get()).data, kept());

  // Room again: the same write goes through without a restart, and the checkpoint with it.
  disk_.makeRoom();
  await(app->documents()->doc(QStringLiteral("notes/big")).set(large()));
  app.reset();
  EXPECT_FALSE(QFileInfo::exists(storePath() + QStringLiteral("-wal")));
  app = openStore();
  EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::none);
  EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/big")).get()).data, large());
  EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/n1")).get()).data, kept());
}

// A start on a disk with no room: a store closed cleanly has no journal index, which SQLite must
// make to open it; one never made cannot write its first page. Either is a full disk, said as
// such, and nothing is left that the next start could take for a damaged or emptied store.
TEST_F(EmbeddedStoreOnAFullDisk, AStartWithNoRoomSaysTheDiskIsFullAndTheNextStartOpensTheStoreAsItWas) {
  for (const bool used : {true, false}) {
    SCOPED_TRACE(used ? "a store closed cleanly" : "no store yet");
    QDir(Folders::appData()).removeRecursively();
    Folders::ensure(Folders::appData());
    if (used) {
      auto app = openStore();
      await(app->documents()->doc(QStringLiteral("notes/n1")).set(kept()));
    }
    const QByteArray before = bytesOf(storePath());
    disk_.fill();
    {
      auto app = openStore();
      EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::full);
      EXPECT_EQ(failureCode(app->documents()->doc(QStringLiteral("notes/n2")).set(kept())),
                QStringLiteral("unavailable"));
    }
    EXPECT_EQ(bytesOf(storePath()), before);
    EXPECT_EQ(QFileInfo::exists(storePath()), used);
    EXPECT_EQ(storeFiles().filter(QStringLiteral("damaged")), QStringList());
    disk_.makeRoom();
    auto app = openStore();
    EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::none);
    EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/n1")).get()).exists, used);
  }
}
