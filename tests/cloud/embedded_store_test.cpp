// What the embedded backend adds to the contract: its data is a file that outlives the
// process, a killed writer leaves whole batches only, and secrets stay out of the file.
#include <QFile>
#include <algorithm>

#include "cloud_contract.h"
#include "platform/cloud/embedded_documents.h"
#include "platform/cloud/password_hash.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "support/looping_child.h"

namespace {
std::shared_ptr<CloudApp> openEmbedded() {
  return CloudApp::initialize(CloudOptions{.backend = QStringLiteral("embedded")});
}

constexpr int kDocsPerBatch = 20;
}  // namespace

class EmbeddedStoreTest : public PlatformTest {
 protected:
  void SetUp() override { CloudRules::install(openRulesForTesting()); }
};

TEST_F(EmbeddedStoreTest, DataAndTheSignedInAccountSurviveARestart) {
  auto app = openEmbedded();
  const CloudUser user = await(app->auth()->createUserWithEmailAndPassword("r@example.com", "secret1"));
  const Json data = {
      {"n", 1}, {"r", 2.0}, {"at", Timestamp::fromMicros(1).toJson()}, {"deep", {{"list", {nullptr, true}}}}};
  await(app->documents()->doc("keep/a").set(data));
  await(app->files()->putBytes("keep/file.txt", "kept", "text/plain").result());
  app.reset();
  Cloud::resetForTesting();

  auto reopened = openEmbedded();
  EXPECT_EQ(reopened->auth()->currentUser(), user);
  EXPECT_EQ(await(reopened->documents()->doc("keep/a").get()).data, data);
  EXPECT_EQ(await(reopened->documents()->collection("keep").where("n", WhereOp::equal, 1).get()).size(), 1);
  EXPECT_TRUE(await(reopened->files()->downloadUrl("keep/file.txt")).startsWith(QStringLiteral("file:")));
}

// The rules see only the declared type; the store on this machine reads the bytes, so a file
// declared a PDF or a picture must be one.
TEST_F(EmbeddedStoreTest, AFileWhoseBytesAreNotOfItsDeclaredTypeIsRefused) {
  auto app = openEmbedded();
  const QByteArray pdf("%PDF-1.7\n1 0 obj");
  const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  const QByteArray jpeg("\xFF\xD8\xFF\xE0\0\x10JFIF", 10);
  const QByteArray gif("GIF89a\x01\0\x01\0", 10);
  const struct {
    const char *name;
    QByteArray bytes;
    const char *declared;
    bool stored;
  } cases[] = {
      {"a PDF", pdf, "application/pdf", true},
      {"a PNG", png, "image/png", true},
      {"a JPEG", jpeg, "image/jpeg", true},
      {"a GIF", gif, "image/gif", true},
      {"text declared a PDF", "<html>not a pdf</html>", "application/pdf", false},
      {"an empty PDF", QByteArray(), "application/pdf", false},
      {"a PNG declared a JPEG", png, "image/jpeg", false},
      {"a PDF declared a picture", pdf, "image/png", false},
      {"a picture of a kind the store cannot read", "<svg/>", "image/svg+xml", false},
      {"a PDF behind other bytes", " %PDF-1.7", "application/pdf", false},
      {"any bytes as text", "%PDF? no", "text/plain", true},
  };
  int n = 0;
  for (const auto &c : cases) {
    const QString path = QStringLiteral("typed/%1").arg(++n);
    auto outcome = runTask(capture(app->files()->putBytes(path, c.bytes, QString::fromLatin1(c.declared)).result()));
    EXPECT_EQ(!outcome.error, c.stored) << c.name;
    if (c.stored) continue;
    EXPECT_EQ(outcome.error->code(), QStringLiteral("invalid-argument")) << c.name;
    EXPECT_EQ(failureCode(app->files()->downloadUrl(path)), QStringLiteral("object-not-found")) << c.name;
  }
  // A local file is read the same way.
  const QString local = Folders::ensure(Folders::temp()) + QStringLiteral("/renamed.pdf");
  QFile file(local);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(png);
  file.close();
  EXPECT_EQ(
      failureCode(
          app->files()->putFile(QStringLiteral("typed/local.pdf"), local, QStringLiteral("application/pdf")).result()),
      QStringLiteral("invalid-argument"));
}

TEST_F(EmbeddedStoreTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  auto app = openEmbedded();
  await(app->auth()->createUserWithEmailAndPassword("one@example.com", "same-password-1"));
  await(app->auth()->createUserWithEmailAndPassword("two@example.com", "same-password-1"));
  app.reset();
  QByteArray stored;
  for (const QString &name : {QStringLiteral("cloud.sqlite"), QStringLiteral("cloud.sqlite-wal")}) {
    QFile file(Folders::appData() + QLatin1Char('/') + name);
    if (file.open(QIODevice::ReadOnly)) stored += file.readAll();
  }
  ASSERT_TRUE(stored.contains("one@example.com"));
  EXPECT_FALSE(stored.contains("same-password-1"));
}

// Accounts stored by earlier versions keep signing in: the hash is standard PBKDF2-SHA256,
// checked against published answers ("password" salted with "salt", and the longer pair of
// RFC 7914's answers) and against a standard derivation of a password longer than a block.
TEST(PasswordHashTest, StoredHashesFromStandardDerivationsStillVerify) {
  const QString longPassword = QString::fromUtf8(u8"لوحة المفاتيح ").repeated(6);
  const struct {
    QString password;
    QByteArray salt;
    int iterations;
    const char *hashHex;
  } known[] = {
      {QStringLiteral("password"), "salt", 1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
      {QStringLiteral("password"), "salt", 4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
      {QStringLiteral("passwordPASSWORDpassword"), "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1"},
      {longPassword, "salt", 4096, "ccd559be1a8bc0926ef5973d4c1db88f506ac9728c22094252522e2a044878d2"},
  };
  for (const auto &k : known) {
    const password_hash::Hashed stored{k.hashHex, k.salt.toHex(), k.iterations};
    EXPECT_TRUE(password_hash::verify(k.password, stored)) << k.iterations << " " << k.password.size();
    EXPECT_FALSE(password_hash::verify(k.password + QLatin1Char('x'), stored)) << k.iterations;
  }
  const password_hash::Hashed fresh = password_hash::hash(QStringLiteral("secret1"));
  EXPECT_TRUE(password_hash::verify(QStringLiteral("secret1"), fresh));
  EXPECT_FALSE(password_hash::verify(QStringLiteral("secret1"), {fresh.hashHex, fresh.saltHex, 0}));

  // Outside the test programs' setting, a new hash takes the standard rounds.
  password_hash::setIterationsForTesting(0);
  const password_hash::Hashed standard = password_hash::hash(QStringLiteral("secret1"));
  password_hash::setIterationsForTesting(1000);
  EXPECT_EQ(standard.iterations, password_hash::kIterations);
  EXPECT_TRUE(password_hash::verify(QStringLiteral("secret1"), standard));
}

TEST_F(EmbeddedStoreTest, AGoogleCredentialIsRefusedOffline) {
  auto app = openEmbedded();
  EXPECT_EQ(failureCode(app->auth()->signInWithGoogleCredential("id-token", "access-token")),
            QStringLiteral("operation-not-allowed"));
}

TEST_F(EmbeddedStoreTest, ProcessWideAccessUsesTheInstalledServicesOrTheCurrentRoot) {
  await(Cloud::documents().doc("p/x").set({{"n", 1}}));
  EXPECT_TRUE(QFile::exists(Folders::appData() + QStringLiteral("/cloud.sqlite")));
  PlatformServices services;
  Cloud::installInto(services);
  ASSERT_TRUE(services.cloudCore && services.cloudDatabase && services.cloudAuth && services.cloudStorage);
  EXPECT_EQ(services.cloudDatabase.get(), &Cloud::documents());
  EXPECT_EQ(await(services.cloudDatabase->doc("p/x").get()).data, (Json{{"n", 1}}));

  // A fresh root gives a fresh, empty store.
  FreshRoot other;
  CloudRules::install(openRulesForTesting());
  EXPECT_FALSE(await(Cloud::documents().doc("p/x").get()).exists);
}

// A commit of several documents that the rules allow but that no named batch holds is kept (a
// test run fails on one), as the online service's cap on one commit's reads was never measured
// for it; a commit a named batch holds, a set either way, and a single write are not.
TEST_F(EmbeddedStoreTest, ACommitNoNamedBatchHoldsIsKept) {
  using Op = RuleRequest::Operation;
  CloudRuleSet rules;
  rules.document(QStringLiteral("posts/{post}")).allow(rule_ops::all, rule::always());
  rules.document(QStringLiteral("posts/{post}/likes/{uid}")).allow(rule_ops::all, rule::always());
  rules.batch(QStringLiteral("a like"), {{QStringLiteral("posts/{post}/likes/{uid}"), Op::create, 1},
                                         {QStringLiteral("posts/{post}"), Op::update, 1, true}});
  CloudRules::install(rules);
  auto app = openEmbedded();
  Documents &db = *app->documents();
  const auto commit = [&](const QStringList &paths) {
    WriteBatch batch = db.batch();
    for (const QString &path : paths) batch.set(db.doc(path), {{"n", 1}});
    await(batch.commit());
  };
  commit({QStringLiteral("posts/p"), QStringLiteral("posts/p/likes/u")});  // the post created
  commit({QStringLiteral("posts/p"), QStringLiteral("posts/p/likes/v")});  // and updated
  commit({QStringLiteral("posts/q")});
  EXPECT_EQ(CloudRules::takeUnmeasuredCommits(), QStringList());
  commit({QStringLiteral("posts/p/likes/w"), QStringLiteral("posts/p/likes/x")});  // the batch holds one like
  commit({QStringLiteral("posts/r"), QStringLiteral("posts/s")});
  EXPECT_EQ(CloudRules::takeUnmeasuredCommits(),
            QStringList({QStringLiteral("create posts/p/likes/w, create posts/p/likes/x"),
                         QStringLiteral("create posts/r, create posts/s")}));
}

// A limited query ordered on one field reads, of the field's index, only the entries its filters
// on that field can match: a feed of posts dated by the store's time walks none of the many
// dated by text (texts sort after every time), whichever end it reads from. Each answer is the
// whole filtered order cut to the limit.
TEST_F(EmbeddedStoreTest, ALimitedQueryReadsOnlyTheEntriesItsFiltersCanMatch) {
  auto app = openEmbedded();
  Documents &db = *app->documents();
  auto *store = dynamic_cast<EmbeddedDocuments *>(app->documents().get());
  ASSERT_NE(store, nullptr);
  const auto at = [](int second) { return Timestamp::fromMicros(1'000'000LL * second).toJson(); };
  const auto text = [](int minute) {
    return Json(json::toStd(QStringLiteral("2026-01-01T%1:00").arg(minute, 5, 10, QLatin1Char('0'))));
  };
  WriteBatch batch = db.batch();
  for (int i = 0; i < 300; ++i) batch.set(db.doc(QStringLiteral("posts/t%1").arg(i)), {{"createdAt", text(i)}});
  for (int i = 1; i <= 4; ++i) batch.set(db.doc(QStringLiteral("posts/s%1").arg(i)), {{"createdAt", at(i)}});
  for (int i = 0; i < 3; ++i) batch.set(db.doc(QStringLiteral("posts/n%1").arg(i)), {{"createdAt", i}});
  batch.set(db.doc("posts/undated"), {{"text", "no date"}});
  await(batch.commit());

  const CollectionReference posts = db.collection("posts");
  const auto newest = [&](const Query &q) { return q.orderBy("createdAt", true); };
  const auto oldest = [&](const Query &q) { return q.orderBy("createdAt"); };
  struct Case {
    const char *name;
    Query filtered;
    int limit;
    size_t reads;
  };
  const std::vector<Case> cases = {
      {"times, newest first", newest(posts.where("createdAt", WhereOp::greaterThanOrEqual, at(0))), 35, 4},
      {"times, oldest first", oldest(posts.where("createdAt", WhereOp::greaterThanOrEqual, at(0))), 2, 2},
      {"texts, newest first", newest(posts.where("createdAt", WhereOp::greaterThanOrEqual, "")), 35, 35},
      {"texts below a bound, newest first", newest(posts.where("createdAt", WhereOp::lessThan, text(100))), 5, 5},
      {"numbers between bounds",
       oldest(posts.where("createdAt", WhereOp::greaterThan, 0)).where("createdAt", WhereOp::lessThanOrEqual, 2), 10,
       2},
      {"one value", newest(posts.where("createdAt", WhereOp::equal, at(3))), 10, 1},
      {"past the last time", newest(posts.where("createdAt", WhereOp::greaterThan, at(4))), 10, 0},
      {"kinds that contradict",
       newest(posts.where("createdAt", WhereOp::greaterThanOrEqual, at(0))
                  .where("createdAt", WhereOp::lessThanOrEqual, "z")),
       10, 0},
  };
  const auto ids = [&](const Query &q) {
    QStringList out;
    for (const DocumentSnapshot &doc : await(q.get()).docs) out << doc.id;
    return out;
  };
  for (const Case &c : cases) {
    const QStringList whole = ids(c.filtered);
    EXPECT_EQ(ids(c.filtered.limit(c.limit)), whole.mid(0, c.limit)) << c.name;
    EXPECT_EQ(store->entriesReadByLastQuery(), c.reads) << c.name;
  }
}

// A child process commits batches in a tight loop and is killed mid-way: every batch it
// committed is whole, none is half there, and what came before the loop is kept.
TEST_F(EmbeddedStoreTest, AKilledWriterLeavesOnlyWholeBatches) {
  if (qEnvironmentVariableIsSet("TARNAVELO_CLOUD_WRITER")) {
    Folders::setRootForTesting(qEnvironmentVariable("TARNAVELO_CLOUD_WRITER"));
    Cloud::resetForTesting();
    Documents &db = Cloud::documents();
    await(db.doc("crash/earlier").set({{"kept", true}}));
    for (int batchNo = 0;; ++batchNo) {
      WriteBatch batch = db.batch();
      for (int k = 0; k < kDocsPerBatch; ++k) {
        batch.set(db.doc(QStringLiteral("crash/b%1_%2").arg(batchNo % 50).arg(k)),
                  {{"batch", batchNo}, {"pad", std::string(300, 'z')}});
      }
      batch.set(db.doc("crash/meta"), {{"last", batchNo}});
      await(batch.commit());
      looping_child::reportStep(batchNo);
    }
  }
  // Killed after its first batch, after a few, and once its slots have been reused. Each writer
  // counts from batch 0 again, so it is killed only past the batches the one before left: a
  // higher number than the last committed one then always marks a batch that should be gone.
  const qint64 plannedKills[] = {0, 7, 60};
  qint64 lastLeft = -1;
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(looping_child::killAfterStep(QStringLiteral("EmbeddedStoreTest.AKilledWriterLeavesOnlyWholeBatches"),
                                             "TARNAVELO_CLOUD_WRITER", root_->path(),
                                             std::max(plannedKills[round], lastLeft + 1)));

    Cloud::resetForTesting();
    Documents &db = Cloud::documents();
    EXPECT_TRUE(await(db.doc("crash/earlier").get()).exists) << "round " << round;
    const DocumentSnapshot meta = await(db.doc("crash/meta").get());
    ASSERT_TRUE(meta.exists) << "round " << round;
    const qint64 last = meta.data["last"].get<qint64>();
    // The slots of the last committed batch all carry its number.
    const int slot = static_cast<int>(last % 50);
    const QuerySnapshot latest = await(db.collection("crash").where("batch", WhereOp::equal, last).get());
    EXPECT_EQ(latest.size(), kDocsPerBatch) << "round " << round;
    for (const DocumentSnapshot &doc : latest.docs) EXPECT_TRUE(doc.id.startsWith(QStringLiteral("b%1_").arg(slot)));
    EXPECT_EQ(await(db.collection("crash").where("batch", WhereOp::greaterThan, last).get()).size(), 0)
        << "round " << round;
    lastLeft = last;
  }
}
