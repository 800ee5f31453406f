// A damaged or emptied store file, made by the store itself and then cut, zeroed or scribbled
// on: the file is kept aside exactly as it was found, what can still be read from it comes back
// into the fresh store (accounts with their session, documents, file records), and the notice
// says what came back and what did not, and nothing that is not true.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "cloud_contract.h"
#include "embedded_store_files.h"
#include "platform/core/folders.h"

namespace {
constexpr int kPadDocuments = 200;

Json padding(int i) { return Json{{"pad", std::string(400, 'p')}, {"i", i}}; }

// A store as a teacher leaves it: an account signed in, a file, a note and a collection of many
// documents, closed (its journal checkpointed into the file).
struct UsedStore {
  QString uid;
  Json note{{"text", "kept"}};
  Json longNote{{"text", std::string(6000, 'l')}};  // longer than a page: it goes on over others
};

UsedStore makeUsedStore() {
  UsedStore made;
  auto app = openStore();
  made.uid =
      await(app->auth()->createUserWithEmailAndPassword(QStringLiteral("kept@b.c"), QStringLiteral("secret1"))).uid;
  await(app->files()->putBytes(QStringLiteral("docs/a.txt"), "kept", QStringLiteral("text/plain")).result());
  await(app->documents()->doc(QStringLiteral("notes/n1")).set(made.note));
  await(app->documents()->doc(QStringLiteral("notes/long")).set(made.longNote));
  WriteBatch pages = app->documents()->batch();
  for (int i = 0; i < kPadDocuments; ++i)
    pages.set(app->documents()->doc(QStringLiteral("pads/p%1").arg(i, 3, 10, QLatin1Char('0'))), padding(i));
  await(pages.commit());
  return made;
}

void rewrite(const std::function<void(QFile &)> &damage) {
  QFile file(storePath());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  damage(file);
}

// One way a store file gets damaged, and what survives it: the account and its session live in
// the store's first pages, the documents on the pages after them, and a page scribbled on costs
// only the rows on it, whether or not the pages that lead to the others are left.
struct Damage {
  const char *name;
  std::function<void(QFile &)> apply;
  int accounts;
  int leastDocuments;  // of the 202
  int mostDocuments;
};

const QList<Damage> &damages() {
  constexpr int all = kPadDocuments + 2;
  static const QList<Damage> damages = {
      {"cut in half", [](QFile &file) { file.resize(file.size() / 2); }, 1, 20, all - 20},
      {"bytes flipped in a page of documents",
       [](QFile &file) {
         // The page that holds one of the documents: its header and first cell pointers inverted.
         const qint64 at = file.readAll().indexOf(R"("i":100)") / 4096 * 4096;
         file.seek(at);
         QByteArray bytes = file.read(16);
         for (char &byte : bytes) byte = char(~byte);
         file.seek(at);
         file.write(bytes);
       },
       1, all - 10, all - 1},
      {"first pages overwritten", [](QFile &file) { file.write(QByteArray(4096 * 3, '\x55')); }, 1, all - 10, all - 1},
      {"every page overwritten", [](QFile &file) { file.write(QByteArray(file.size(), '\x55')); }, 0, 0, 0},
  };
  return damages;
}
}  // namespace

class EmbeddedStoreRecovery : public PlatformTest {
 protected:
  void SetUp() override { CloudRules::install(openRulesForTesting()); }
};

TEST_F(EmbeddedStoreRecovery, WhatCanStillBeReadComesBackAndTheNoticeSaysWhatDidAndWhatDidNot) {
  for (const Damage &damage : damages()) {
    SCOPED_TRACE(damage.name);
    FreshRoot root;
    CloudRules::install(openRulesForTesting());
    const UsedStore made = makeUsedStore();
    rewrite(damage.apply);
    const QByteArray damaged = bytesOf(storePath());

    auto app = openStore();
    const StoreNotice &notice = app->storeNotice();
    ASSERT_EQ(notice.kind, StoreNotice::Kind::damagedKeptAside);
    EXPECT_FALSE(notice.foundEmpty);
    // Read, never changed: the file kept aside is the damaged file byte for byte.
    EXPECT_EQ(bytesOf(notice.path), damaged);
    const StoreRecovery &recovery = notice.recovery;
    EXPECT_FALSE(recovery.writeFailed);
    EXPECT_EQ(recovery.accounts, damage.accounts);
    EXPECT_GE(recovery.documents, damage.leastDocuments);
    EXPECT_LE(recovery.documents, damage.mostDocuments);
    EXPECT_EQ(recovery.files, damage.accounts);
    const QString message = notice.message();
    EXPECT_FALSE(message.contains(QStringLiteral(u"تسجيل الدخول من جديد"))) << message.toStdString();

    // Whatever came back is what was stored, and the notice counts exactly that.
    const QuerySnapshot pads = await(app->documents()->collection(QStringLiteral("pads")).get());
    for (const DocumentSnapshot &pad : pads.docs)
      EXPECT_EQ(pad.data, padding(pad.id.mid(1).toInt())) << pad.id.toStdString();
    const QuerySnapshot notes = await(app->documents()->collection(QStringLiteral("notes")).get());
    for (const DocumentSnapshot &note : notes.docs)
      EXPECT_EQ(note.data, note.id == QLatin1String("long") ? made.longNote : made.note);
    EXPECT_EQ(recovery.documents, int(pads.size() + notes.size()));
    // The long note's first page and the pages it goes on over are read together.
    if (damage.accounts) EXPECT_EQ(notes.size(), 2);
    EXPECT_EQ(recovery.accountIds, recovery.accounts ? QStringList{made.uid} : QStringList());

    if (recovery.accounts) {
      // The account works as it did: its session holds, and its password signs it in again.
      ASSERT_TRUE(app->auth()->currentUser());
      EXPECT_EQ(app->auth()->currentUser()->uid, made.uid);
      EXPECT_TRUE(recovery.sessionKept);
      EXPECT_TRUE(message.contains(QStringLiteral(u"لا يزال مسجَّلاً")));
      await(app->auth()->signOut());
      EXPECT_EQ(
          await(app->auth()->signInWithEmailAndPassword(QStringLiteral("kept@b.c"), QStringLiteral("secret1"))).uid,
          made.uid);
    } else {
      EXPECT_FALSE(app->auth()->currentUser());
      EXPECT_TRUE(message.contains(QStringLiteral(u"حساب")));
    }
    if (recovery.files) EXPECT_FALSE(await(app->files()->downloadUrl(QStringLiteral("docs/a.txt"))).isEmpty());
    if (recovery.recovered() == 0) {
      EXPECT_TRUE(message.contains(QStringLiteral(u"لم يمكن استرجاع شيء منه")));
    } else if (recovery.documents > 0) {
      EXPECT_TRUE(message.contains(QString::number(recovery.documents) + QStringLiteral(u" مستند")));
    }
    // The fresh store goes on, and the next start finds nothing wrong with it.
    await(app->documents()->doc(QStringLiteral("notes/new")).set(Json{{"text", "new"}}));
    app.reset();
    EXPECT_EQ(openStore()->storeNotice().kind, StoreNotice::Kind::none);
  }
}

// The page of a small store that records who is signed in. It lies after the accounts' pages,
// so a store cut short there keeps its account and loses its sign-in.
qint64 signInPageStart(const QString &path) {
  const QString name = QStringLiteral("sign-in-page");
  qint64 at = -1;
  {
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    database.setDatabaseName(path);
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (database.open()) {
      QSqlQuery size(QStringLiteral("PRAGMA page_size"), database);
      QSqlQuery root(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'settings'"), database);
      if (size.next() && root.next()) at = (root.value(0).toLongLong() - 1) * size.value(0).toLongLong();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return at;
}

// A store cut before the record of its sign-in gives its account back signed out: the notice
// says so, and that the account must sign in again, which its password does.
TEST_F(EmbeddedStoreRecovery, AStoreThatLostItsSignInSaysTheAccountMustSignInAgain) {
  const UsedStore made = makeUsedStore();
  const qint64 cut = signInPageStart(storePath());
  ASSERT_GT(cut, 0);
  rewrite([cut](QFile &file) { file.resize(cut); });

  auto app = openStore();
  const StoreNotice &notice = app->storeNotice();
  ASSERT_EQ(notice.kind, StoreNotice::Kind::damagedKeptAside);
  EXPECT_EQ(notice.recovery.accountIds, QStringList{made.uid});
  EXPECT_FALSE(app->auth()->currentUser());
  EXPECT_FALSE(notice.recovery.sessionKept);
  EXPECT_TRUE(notice.recovery.signInUnread);
  EXPECT_TRUE(notice.message().contains(QStringLiteral(u"فلم يعد أي حساب مسجَّل الدخول؛ يلزم تسجيل الدخول من جديد")))
      << notice.message().toStdString();
  EXPECT_EQ(await(app->auth()->signInWithEmailAndPassword(QStringLiteral("kept@b.c"), QStringLiteral("secret1"))).uid,
            made.uid);
}

// Nobody signed in when the store was damaged: nothing is said of a sign-in lost.
TEST_F(EmbeddedStoreRecovery, AStoreWithNobodySignedInSaysNoSignInWasLost) {
  {
    makeUsedStore();
    auto app = openStore();
    await(app->auth()->signOut());
  }
  rewrite([](QFile &file) {
    QByteArray bytes = file.readAll();
    const qint64 at = bytes.indexOf(R"("i":100)") / 4096 * 4096;
    file.seek(at);
    file.write(QByteArray(16, '\x55'));
  });
  auto app = openStore();
  const StoreNotice &notice = app->storeNotice();
  ASSERT_EQ(notice.kind, StoreNotice::Kind::damagedKeptAside);
  EXPECT_EQ(notice.recovery.accounts, 1);
  EXPECT_FALSE(notice.recovery.signInUnread);
  EXPECT_TRUE(notice.recovery.signedInAccount.isEmpty());
  EXPECT_FALSE(notice.message().contains(QStringLiteral(u"تسجيل الدخول من جديد"))) << notice.message().toStdString();
  EXPECT_TRUE(notice.message().contains(QStringLiteral(u"بكلمة مروره كما كان"))) << notice.message().toStdString();
}

// An empty file is no store: it is kept aside and said, never opened as a new store with
// nothing said. What the message says is what is true of an empty file.
TEST_F(EmbeddedStoreRecovery, AnEmptiedFileIsKeptAsideAndSaidAsEmpty) {
  makeUsedStore();
  rewrite([](QFile &file) { file.resize(0); });

  auto app = openStore();
  const StoreNotice &notice = app->storeNotice();
  ASSERT_EQ(notice.kind, StoreNotice::Kind::damagedKeptAside);
  EXPECT_TRUE(notice.foundEmpty);
  EXPECT_TRUE(QFileInfo::exists(notice.path));
  EXPECT_EQ(QFileInfo(notice.path).size(), 0);
  EXPECT_TRUE(notice.message().contains(QStringLiteral(u"فارغاً")));
  EXPECT_FALSE(notice.message().contains(QStringLiteral(u"تالف")));
  EXPECT_FALSE(notice.message().contains(QStringLiteral(u"تسجيل الدخول")));
  EXPECT_FALSE(app->auth()->currentUser());
  await(app->documents()->doc(QStringLiteral("notes/new")).set(Json{{"text", "new"}}));
  app.reset();
  EXPECT_EQ(openStore()->storeNotice().kind, StoreNotice::Kind::none);

  // A store that was made and not yet written to is not one emptied: a first start says nothing.
  FreshRoot fresh;
  CloudRules::install(openRulesForTesting());
  EXPECT_EQ(openStore()->storeNotice().kind, StoreNotice::Kind::none);
  EXPECT_EQ(openStore()->storeNotice().kind, StoreNotice::Kind::none);
}
