// The embedded store when the machine lets it down: a damaged file, a file or folder that
// cannot be written, a full disk, a newer or older layout, a file that cannot be removed. Each time the app starts,
// nothing the user made is lost, and the user is told. (A killed writer is in embedded_store_test.cpp.)
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QStandardPaths>
#include <QThreadPool>

#include "cloud_contract.h"
#include "embedded_store_files.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/cloud/embedded_database.h"
#include "platform/cloud/embedded_documents.h"
#include "platform/core/folders.h"
#include "support/file_faults.h"
#include "support/other_programs_lock.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// A store holding an account (signed in) and a document, closed again.
QString makeStoreWithData() {
  auto app = openStore();
  QString uid =
      await(app->auth()->createUserWithEmailAndPassword(QStringLiteral("kept@b.c"), QStringLiteral("secret1"))).uid;
  await(app->documents()->doc(QStringLiteral("notes/n1")).set(Json{{"text", "kept"}}));
  WriteBatch pages = app->documents()->batch();
  for (int i = 0; i < 200; ++i)
    pages.set(app->documents()->doc(QStringLiteral("notes/pad%1").arg(i)), Json{{"pad", std::string(400, 'p')}});
  await(pages.commit());
  return uid;
}

void runStatement(const QString &sql) {
  EmbeddedDatabase raw(storePath());
  raw.run(QStringLiteral("store"), sql);
}

// Holds the worker threads, so that what runs on them waits until release().
class HeldWorkers {
 public:
  HeldWorkers() : maxThreads_(QThreadPool::globalInstance()->maxThreadCount()) {
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QThreadPool::globalInstance()->start([this] { gate_.acquire(); });
  }
  ~HeldWorkers() {
    release();
    QThreadPool::globalInstance()->waitForDone();
    QThreadPool::globalInstance()->setMaxThreadCount(maxThreads_);
  }
  void release() {
    if (!released_) gate_.release();
    released_ = true;
  }

 private:
  int maxThreads_;
  QSemaphore gate_;
  bool released_ = false;
};
}  // namespace

class EmbeddedStoreFaults : public PlatformTest {
 protected:
  void SetUp() override { CloudRules::install(openRulesForTesting()); }
};

TEST_F(EmbeddedStoreFaults, ADamagedFileIsKeptAsideAndAFreshStoreOpens) {
  struct Case {
    const char *name;
    qint64 offset;  // where garbage is written: past the header, or over it
  };
  for (const Case &c : {Case{"damaged pages", 4096 * 4}, Case{"damaged header", 0}}) {
    SCOPED_TRACE(c.name);
    FreshRoot root;
    CloudRules::install(openRulesForTesting());
    makeStoreWithData();
    {
      QFile file(storePath());
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      file.seek(c.offset);
      file.write(QByteArray(4096 * 3, '\x55'));
    }
    const QByteArray damaged = bytesOf(storePath());

    auto app = openStore();  // must not throw
    const StoreNotice &notice = app->storeNotice();
    ASSERT_EQ(notice.kind, StoreNotice::Kind::damagedKeptAside);
    EXPECT_TRUE(QFileInfo(notice.path).fileName().startsWith(QStringLiteral("cloud-damaged-")));
    EXPECT_EQ(bytesOf(notice.path), damaged);  // kept as it was, never deleted
    EXPECT_TRUE(notice.text().contains(QDir::toNativeSeparators(notice.path)));
    // The fresh store works (what it took back from the old file: embedded_store_recovery_test.cpp).
    await(app->documents()->doc(QStringLiteral("notes/new")).set(Json{{"text", "new"}}));
    await(app->auth()->createUserWithEmailAndPassword(QStringLiteral("new@b.c"), QStringLiteral("secret1")));
    app.reset();
    EXPECT_EQ(openStore()->storeNotice().kind, StoreNotice::Kind::none);
  }
}

// Permissions do not bind root, so as root the test runs again in a child process without the
// capabilities that override them.
TEST_F(EmbeddedStoreFaults, AStoreThatCannotBeWrittenSaysSoAndKeepsWhatItHolds) {
#ifndef Q_OS_UNIX
  GTEST_SKIP() << "read-only folders are a POSIX notion";
#else
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("TARNAVELO_NO_DAC_OVERRIDE")) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty()) GTEST_SKIP() << "running as root without setpriv";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TARNAVELO_NO_DAC_OVERRIDE"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
    child.start(setpriv, {QStringLiteral("--bounding-set=-dac_override,-dac_read_search"), QStringLiteral("--"),
                          QCoreApplication::applicationFilePath(),
                          QStringLiteral("--gtest_filter=%1.%2")
                              .arg(QString::fromLatin1(info->test_suite_name()), QString::fromLatin1(info->name()))});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    return;
  }
  for (const bool wholeFolder : {false, true}) {
    SCOPED_TRACE(wholeFolder ? "read-only folder" : "read-only file");
    FreshRoot root;
    CloudRules::install(openRulesForTesting());
    const QString uid = makeStoreWithData();
    const QString locked = wholeFolder ? Folders::appData() : storePath();
    const QFileDevice::Permissions before = QFile::permissions(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
      auto app = openStore();
      const StoreNotice &notice = app->storeNotice();
      EXPECT_EQ(notice.kind, StoreNotice::Kind::readOnly);
      EXPECT_TRUE(notice.text().contains(QDir::toNativeSeparators(Folders::appData())));
      // What the store holds still reads; a write fails with a reason the user can be shown.
      EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/n1")).get()).data, (Json{{"text", "kept"}}));
      ASSERT_TRUE(app->auth()->currentUser());
      EXPECT_EQ(app->auth()->currentUser()->uid, uid);
      auto refused = runTask(capture(app->documents()->doc(QStringLiteral("notes/n2")).set(Json{{"text", "lost?"}})));
      ASSERT_TRUE(refused.error);
      EXPECT_EQ(cloud_error_text::sentence(*refused.error),
                cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("unavailable")));
      EXPECT_EQ(failureCode(
                    app->auth()->createUserWithEmailAndPassword(QStringLiteral("new@b.c"), QStringLiteral("secret1"))),
                QStringLiteral("unavailable"));
    }
    QFile::setPermissions(locked, before);
    EXPECT_EQ(await(openStore()->documents()->doc(QStringLiteral("notes/n1")).get()).data, (Json{{"text", "kept"}}));
  }
#endif
}

// What stops the store from opening is named as it is: write permission would not help a
// damaged file, nor a folder standing where the file should be.
TEST_F(EmbeddedStoreFaults, TheNoticeNamesTheRealCause) {
  if (!file_faults::runWithoutRootFileRights()) return;
  for (const qint64 offset : {qint64(0), qint64(4096 * 4)}) {
    SCOPED_TRACE(offset == 0 ? "damaged header, read-only folder" : "damaged pages, read-only folder");
    FreshRoot root;
    CloudRules::install(openRulesForTesting());
    makeStoreWithData();
    {
      QFile file(storePath());
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      file.seek(offset);
      file.write(QByteArray(4096 * 3, '\x55'));
    }
    const QByteArray damaged = bytesOf(storePath());
    {
      file_faults::ReadOnly locked(Folders::appData());
      auto app = openStore();
      EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::damagedLeftInPlace);
      EXPECT_TRUE(app->storeNotice().message().contains(QStringLiteral(u"تالف")));
    }
    EXPECT_EQ(bytesOf(storePath()), damaged);
  }
  FreshRoot root;
  CloudRules::install(openRulesForTesting());
  ASSERT_TRUE(QDir().mkpath(storePath()));
  auto app = openStore();
  const StoreNotice &notice = app->storeNotice();
  EXPECT_EQ(notice.kind, StoreNotice::Kind::folderInTheWay);
  EXPECT_TRUE(notice.message().contains(QStringLiteral(u"مجلد")));
  EXPECT_FALSE(notice.message().contains(QStringLiteral(u"صلاحية")));
  EXPECT_TRUE(notice.text().contains(QDir::toNativeSeparators(storePath())));
  EXPECT_TRUE(QFileInfo(storePath()).isDir());
}

TEST_F(EmbeddedStoreFaults, AFullDiskFailsTheCommitWholeAndTheStoreGoesOnAfterwards) {
  makeStoreWithData();
  auto database = std::make_shared<EmbeddedDatabase>(storePath());
  auto documents = std::make_shared<EmbeddedDocuments>(database);
  QSqlQuery pages = database->run(QStringLiteral("store"), QStringLiteral("PRAGMA page_count"));
  ASSERT_TRUE(pages.next());
  // The file may not grow: the same failure as a disk with no room left.
  database->run(QStringLiteral("store"), QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toInt()));

  WriteBatch batch = documents->batch();
  batch.set(documents->doc(QStringLiteral("notes/n1")), Json{{"text", "changed"}});
  batch.set(documents->doc(QStringLiteral("notes/big")), Json{{"text", std::string(200000, 'b')}});
  auto full = runTask(capture(batch.commit()));
  ASSERT_TRUE(full.error);
  EXPECT_EQ(full.error->code(), QStringLiteral("resource-exhausted"));
  EXPECT_EQ(cloud_error_text::sentence(*full.error),
            QStringLiteral(u"لا توجد مساحة كافية على القرص، فلم يُحفظ هذا التغيير. أفرغ بعض المساحة ثم أعد المحاولة."));
  EXPECT_EQ(await(documents->doc(QStringLiteral("notes/n1")).get()).data, (Json{{"text", "kept"}}));
  EXPECT_FALSE(await(documents->doc(QStringLiteral("notes/big")).get()).exists);

  database->run(QStringLiteral("store"), QStringLiteral("PRAGMA max_page_count = 1073741823"));
  await(batch.commit());
  EXPECT_EQ(await(documents->doc(QStringLiteral("notes/n1")).get()).data, (Json{{"text", "changed"}}));
}

TEST_F(EmbeddedStoreFaults, TheSchemaVersionIsStampedAndANewerStoreIsLeftAlone) {
  makeStoreWithData();
  {
    EmbeddedDatabase raw(storePath());
    QSqlQuery version = raw.run(QStringLiteral("store"), QStringLiteral("PRAGMA user_version"));
    ASSERT_TRUE(version.next());
    EXPECT_EQ(version.value(0).toInt(), EmbeddedDatabase::kSchemaVersion);
  }
  // A store from before the version was kept opens as it is, and gets the stamp.
  runStatement(QStringLiteral("PRAGMA user_version = 0"));
  EXPECT_EQ(await(openStore()->documents()->doc(QStringLiteral("notes/n1")).get()).data, (Json{{"text", "kept"}}));
  {
    EmbeddedDatabase raw(storePath());
    QSqlQuery version = raw.run(QStringLiteral("store"), QStringLiteral("PRAGMA user_version"));
    ASSERT_TRUE(version.next());
    EXPECT_EQ(version.value(0).toInt(), EmbeddedDatabase::kSchemaVersion);
  }

  runStatement(QStringLiteral("PRAGMA user_version = 99"));
  const QByteArray newer = bytesOf(storePath());
  {
    auto app = openStore();
    EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::newerSchema);
    EXPECT_EQ(failureCode(app->documents()->doc(QStringLiteral("notes/n1")).get()), QStringLiteral("unavailable"));
    EXPECT_EQ(failureCode(app->documents()->doc(QStringLiteral("notes/n9")).set(Json::object())),
              QStringLiteral("unavailable"));
  }
  EXPECT_EQ(bytesOf(storePath()), newer);
}

TEST_F(EmbeddedStoreFaults, AFileThatCannotBeRemovedIsReportedAndStaysListed) {
  auto app = openStore();
  await(app->files()->putBytes(QStringLiteral("docs/a.txt"), "kept", QStringLiteral("text/plain")).result());
  // Something that will not go away in its place: a folder that is not empty.
  const QString local = QUrl(await(app->files()->downloadUrl(QStringLiteral("docs/a.txt")))).toLocalFile();
  ASSERT_TRUE(QFile::remove(local));
  ASSERT_TRUE(QDir().mkpath(local + QStringLiteral("/inside")));
  EXPECT_EQ(failureCode(app->files()->remove(QStringLiteral("docs/a.txt"))), QStringLiteral("unknown"));
  EXPECT_FALSE(await(app->files()->downloadUrl(QStringLiteral("docs/a.txt"))).isEmpty());
}

TEST_F(EmbeddedStoreFaults, PasswordHashesAndCollectionParsingRunOffTheUiThread) {
  makeStoreWithData();
  auto app = openStore();
  Documents &db = *app->documents();
  HeldWorkers held;
  // Neither finishes inside the call: both wait for a worker.
  auto signUp = app->auth()->createUserWithEmailAndPassword(QStringLiteral("later@b.c"), QStringLiteral("secret1"));
  auto notes = db.collection(QStringLiteral("notes")).where("text", WhereOp::equal, "kept").get();
  auto everywhere = db.collectionGroup(QStringLiteral("notes")).get();
  EXPECT_FALSE(signUp.isReady());
  EXPECT_FALSE(notes.isReady());
  EXPECT_FALSE(everywhere.isReady());
  // Commits meanwhile are in the collection's answer, as if the query had not waited.
  await(db.doc(QStringLiteral("notes/n2")).set(Json{{"text", "kept"}}));
  await(db.doc(QStringLiteral("notes/n1")).remove());
  held.release();

  EXPECT_EQ(await(std::move(signUp)).email, QStringLiteral("later@b.c"));
  QStringList ids;
  for (const DocumentSnapshot &doc : await(std::move(notes)).docs) ids << doc.id;
  EXPECT_EQ(ids, QStringList{QStringLiteral("n2")});
  EXPECT_EQ(await(std::move(everywhere)).size(), 201);
  EXPECT_EQ(await(db.collection(QStringLiteral("notes")).get()).size(), 201);
}

// A store another program holds locked never keeps the app waiting on it: opening it takes a
// moment, not the lock's time-out. Under a lock that lets others read, what the store holds is
// there (the signed-in account too) and a write is refused at once with the unavailable store's
// sentence; once the program lets go the store says so and writes go through. A lock that keeps
// even readers out opens nothing, and the file is never taken for a damaged one.
TEST_F(EmbeddedStoreFaults, AStoreLockedByAnotherProgramOpensAtOnceAndWritesAgainWhenItIsLetGo) {
  {
    FreshRoot root;
    CloudRules::install(openRulesForTesting());
    const QString uid = makeStoreWithData();
    OtherProgramsLock other(storePath(), false);
    ASSERT_TRUE(other.held());
    auto app = openStore();
    EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::locked);
    EXPECT_TRUE(app->storeNotice().text().contains(QDir::toNativeSeparators(storePath())));
    EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/n1")).get()).data, (Json{{"text", "kept"}}));
    ASSERT_TRUE(app->auth()->currentUser());
    EXPECT_EQ(app->auth()->currentUser()->uid, uid);
    auto refused = runTask(capture(app->documents()->doc(QStringLiteral("notes/n2")).set(Json{{"text", "later"}})));
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(cloud_error_text::sentence(*refused.error),
              cloud_error_text::sentence(QStringLiteral("documents"), QStringLiteral("unavailable")));
    EXPECT_TRUE(app->storeStillLocked());

    other.release();
    EXPECT_FALSE(app->storeStillLocked());
    await(app->documents()->doc(QStringLiteral("notes/n2")).set(Json{{"text", "later"}}));
    EXPECT_EQ(await(app->documents()->doc(QStringLiteral("notes/n2")).get()).data, (Json{{"text", "later"}}));
  }
  {
    FreshRoot root;
    CloudRules::install(openRulesForTesting());
    makeStoreWithData();
    const QByteArray before = bytesOf(storePath());
    {
      OtherProgramsLock other(storePath(), true);
      ASSERT_TRUE(other.held());
      auto app = openStore();
      EXPECT_EQ(app->storeNotice().kind, StoreNotice::Kind::lockedUnreadable);
      EXPECT_FALSE(app->auth()->currentUser());
      EXPECT_FALSE(app->storeStillLocked());  // nothing open to write to: the app says to start again
      EXPECT_TRUE(QDir(Folders::appData()).entryList({QStringLiteral("cloud-damaged-*")}).isEmpty());
    }
    EXPECT_EQ(bytesOf(storePath()), before);
    auto again = openStore();
    EXPECT_EQ(again->storeNotice().kind, StoreNotice::Kind::none);
    EXPECT_EQ(await(again->documents()->doc(QStringLiteral("notes/n1")).get()).data, (Json{{"text", "kept"}}));
  }
}
