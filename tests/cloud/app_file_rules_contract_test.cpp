// The app's stored files under the app's rules, on both backends, through the public cloud
// API: pending uploads are read by their uploader only (and by administrators, whose reads the
// teachers' rules test), teachers' pictures are shown to everyone and stored by their owner
// only, and each takes only its declared type and size under a name that ends as that type does.
// The embedded store also reads the bytes; the online service trusts the declared type.
#include "cloud_contract.h"
#include "shell/app_access_rules.h"

namespace {

enum class FileActor { owner, other, signedOut };
enum class FileAct { put, read, remove };

class AppFileRulesContract : public CloudContract {
 protected:
  void SetUp() override {
    CloudContract::SetUp();
    CloudRules::install(appAccessRules());
  }
  QString signIn(const QString &email) {
    if (auth().currentUser()) await(auth().signOut());
    auto created = runTask(capture(auth().createUserWithEmailAndPassword(email, QStringLiteral("secret1"))));
    if (created.value) return created.value->uid;
    return await(auth().signInWithEmailAndPassword(email, QStringLiteral("secret1"))).uid;
  }
  void become(FileActor who) {
    if (who == FileActor::owner) signIn(QStringLiteral("mona@school.eg"));
    if (who == FileActor::other) signIn(QStringLiteral("sara@school.eg"));
    if (who == FileActor::signedOut && auth().currentUser()) await(auth().signOut());
  }
  QString attempt(FileAct act, const QString &path, const QByteArray &bytes = {}, const QString &type = {}) {
    if (act == FileAct::put) return failureCode(files().putBytes(path, bytes, type).result());
    if (act == FileAct::read) return failureCode(files().downloadUrl(path));
    return failureCode(files().remove(path));
  }
  bool embedded() const { return GetParam().name == "Embedded"; }
};
ON_EVERY_CLOUD_BACKEND(AppFileRulesContract);

const QByteArray kBookletPdf("%PDF-1.4\n% a teacher's booklet");
const QByteArray kPicturePng("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);

TEST_P(AppFileRulesContract, AttacksOnStoredFilesAreRefusedAndTheOwnersPathsWork) {
  const QString mona = signIn(QStringLiteral("mona@school.eg"));
  signIn(QStringLiteral("sara@school.eg"));
  const QString pending = QStringLiteral("pending_submissions/%1/sub_1_unit.pdf").arg(mona);
  const QString picture = QStringLiteral("teachers/%1/avatar/1_me.png").arg(mona);
  const QString refused = QStringLiteral("unauthorized");
  // Bytes of another kind than declared: refused by the embedded store, which reads them.
  const QString badContent = embedded() ? QStringLiteral("invalid-argument") : QString();
  const QString pdf = QStringLiteral("application/pdf");
  const QString png = QStringLiteral("image/png");
  const struct {
    const char *name;
    FileActor who;
    FileAct act;
    QString path;
    QByteArray bytes;
    QString type;
    QString expected;
  } cases[] = {
      {"the owner uploads a PDF for review", FileActor::owner, FileAct::put, pending, kBookletPdf, pdf, {}},
      {"the owner reads it back", FileActor::owner, FileAct::read, pending, {}, {}, {}},
      {"another account reads a pending upload", FileActor::other, FileAct::read, pending, {}, {}, refused},
      {"signed out reads a pending upload", FileActor::signedOut, FileAct::read, pending, {}, {}, refused},
      {"another account files into the owner's folder", FileActor::other, FileAct::put,
       QStringLiteral("pending_submissions/%1/sub_2_x.pdf").arg(mona), kBookletPdf, pdf, refused},
      {"signed out uploads for review", FileActor::signedOut, FileAct::put,
       QStringLiteral("pending_submissions/x/sub_3.pdf"), kBookletPdf, pdf, refused},
      {"the owner replaces a pending upload", FileActor::owner, FileAct::put, pending, kBookletPdf, pdf, refused},
      {"the owner removes a pending upload", FileActor::owner, FileAct::remove, pending, {}, {}, refused},
      {"an upload outside any uploader's folder", FileActor::owner, FileAct::put,
       QStringLiteral("pending_submissions/sub_4_old.pdf"), kBookletPdf, pdf, refused},
      {"a picture sent for review", FileActor::owner, FileAct::put,
       QStringLiteral("pending_submissions/%1/sub_5.png").arg(mona), kPicturePng, png, refused},
      {"a picture labelled a PDF", FileActor::owner, FileAct::put,
       QStringLiteral("pending_submissions/%1/sub_6_x.pdf").arg(mona), kPicturePng, pdf, badContent},
      {"an empty PDF", FileActor::owner, FileAct::put, QStringLiteral("pending_submissions/%1/sub_7_x.pdf").arg(mona),
       QByteArray("%PDF-", 0), pdf, refused},
      {"a PDF over the size limit", FileActor::owner, FileAct::put,
       QStringLiteral("pending_submissions/%1/sub_8_x.pdf").arg(mona),
       kBookletPdf.leftJustified(50 * 1024 * 1024 + 1, ' '), pdf, refused},
      {"the owner stores a picture", FileActor::owner, FileAct::put, picture, kPicturePng, png, {}},
      {"signed out sees the picture", FileActor::signedOut, FileAct::read, picture, {}, {}, {}},
      {"another account replaces the picture", FileActor::other, FileAct::put, picture, kPicturePng, png, refused},
      {"another account removes the picture", FileActor::other, FileAct::remove, picture, {}, {}, refused},
      {"signed out stores a picture", FileActor::signedOut, FileAct::put, picture, kPicturePng, png, refused},
      {"a page that is no picture", FileActor::owner, FileAct::put,
       QStringLiteral("teachers/%1/gallery/page.html").arg(mona), "<html>", QStringLiteral("text/html"), refused},
      {"a PDF labelled a picture", FileActor::owner, FileAct::put,
       QStringLiteral("teachers/%1/gallery/2_x.png").arg(mona), kBookletPdf, png, badContent},
      {"a picture over the size limit", FileActor::owner, FileAct::put,
       QStringLiteral("teachers/%1/gallery/3_x.png").arg(mona), kPicturePng.leftJustified(5 * 1024 * 1024 + 1, '\0'),
       png, refused},
      // The names the app gives: on both backends, a stored name ends as its declared type does.
      {"a picture named as another kind", FileActor::owner, FileAct::put,
       QStringLiteral("teachers/%1/gallery/4_x.gif").arg(mona), kPicturePng, png, refused},
      {"a PDF for review named as a picture", FileActor::owner, FileAct::put,
       QStringLiteral("pending_submissions/%1/sub_9_x.png").arg(mona), kBookletPdf, pdf, refused},
      {"a name with a character the app never writes", FileActor::owner, FileAct::put,
       QStringLiteral("teachers/%1/gallery/5_a b.png").arg(mona), kPicturePng, png, refused},
      {"a picture outside the owner's named folders", FileActor::owner, FileAct::put,
       QStringLiteral("teachers/%1/6_x.png").arg(mona), kPicturePng, png, refused},
      {"the owner removes the picture", FileActor::owner, FileAct::remove, picture, {}, {}, {}},
  };
  for (const auto &c : cases) {
    become(c.who);
    EXPECT_EQ(attempt(c.act, c.path, c.bytes, c.type), c.expected) << c.name;
  }

  // A guest's anonymous account stores nothing, not even in a folder of its own id.
  if (auth().currentUser()) await(auth().signOut());
  const QString guest = await(auth().signInAnonymously()).uid;
  EXPECT_EQ(attempt(FileAct::put, QStringLiteral("pending_submissions/%1/sub_9_x.pdf").arg(guest), kBookletPdf, pdf),
            refused);
  EXPECT_EQ(attempt(FileAct::put, QStringLiteral("teachers/%1/avatar/2_me.png").arg(guest), kPicturePng, png), refused);
}

}  // namespace
