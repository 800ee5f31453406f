// Teacher pictures: the one upload routine (file store first, inline data when the store is
// unusable or nobody is signed in), the gallery, the cover presets and the avatars that
// draw any of these values.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/folders.h"
#include "platform/core/platform_services.h"
#include "teacher_cloud_test.h"
#include "support/cloud_outcome.h"
#include "support/cloud_seed.h"
#include "support/coro.h"
#include "support/file_faults.h"
#include "support/log_capture.h"
#include "support/test_pictures.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_avatar_widget.h"
#include "teacher_accounts/teacher_images.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {

QString inlineValue(const QByteArray &bytes) {
  return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

struct StoredFile {
  QString path;
  Json metadata;
};

class TeacherImagesTest : public TeacherCloudTest {
 protected:
  void SetUp() override {
    TeacherCloudTest::SetUp();
    // Every file the store is asked to keep, and a switch that refuses them all.
    CloudRules::restrictForTesting([this](const RuleRequest &request) {
      if (request.resource != RuleRequest::Resource::file || request.operation != RuleRequest::Operation::create)
        return true;
      stored_.append({request.path, request.newData.value_or(Json())});
      return !refuseFiles_;
    });
  }
  void TearDown() override {
    CloudRules::restrictForTesting({});
    TeacherAuthService::resetForTesting();
  }
  void signIn() {
    runTask(TeacherAuthService::signInWithEmail(QStringLiteral("rana@b.c"), QStringLiteral("secret1"), true,
                                                QStringLiteral("Rana")));
  }
  QString upload(const QByteArray &bytes, const QString &name, const QString &kind) {
    return runTask(TeacherAuthService::uploadTeacherImage(bytes, name, kind));
  }

  QList<StoredFile> stored_;
  bool refuseFiles_ = false;
};

TEST_F(TeacherImagesTest, NobodySignedInGivesTheFilesOwnBytesInlineWithoutTheStore) {
  const QByteArray small = pngBytes(QSize(16, 16));  // below the size the compression leaves alone
  EXPECT_EQ(upload(small, QStringLiteral("me.png"), QStringLiteral("avatar")), inlineValue(small));
  EXPECT_TRUE(stored_.isEmpty());
  EXPECT_FALSE(TeacherAuthService::storageUnavailable());
}

TEST_F(TeacherImagesTest, TheStoreKeepsThePictureUnderASafeNameAndItsType) {
  signIn();
  const QByteArray small = pngBytes(QSize(16, 16));
  const QString uid = TeacherAuthService::currentUser()->uid;
  const struct {
    QString name;
    QString kind;
    QString endsWith;
    QString contentType;
  } cases[] = {
      // The bytes (a PNG) decide the type and the stored name's ending, whatever the name says.
      {QStringLiteral(u"صورة 1.jpg"), QStringLiteral("avatar"), QStringLiteral("______1.png"),
       QStringLiteral("image/png")},
      {QStringLiteral("Cover.PNG"), QStringLiteral("covers"), QStringLiteral("_Cover.png"),
       QStringLiteral("image/png")},
      {QStringLiteral("noextension"), QStringLiteral("gallery"), QStringLiteral("_noextension.png"),
       QStringLiteral("image/png")},
  };
  for (const auto &c : cases) {
    stored_.clear();
    const QString value = upload(small, c.name, c.kind);
    ASSERT_EQ(stored_.size(), 1) << c.name.toStdString();
    EXPECT_TRUE(stored_[0].path.startsWith(QStringLiteral("teachers/%1/%2/").arg(uid, c.kind)))
        << stored_[0].path.toStdString();
    EXPECT_TRUE(stored_[0].path.endsWith(c.endsWith)) << stored_[0].path.toStdString();
    EXPECT_EQ(json::string(stored_[0].metadata, "contentType"), c.contentType);
    EXPECT_FALSE(value.startsWith(QStringLiteral("data:"))) << "a stored picture is answered by its address";
  }
}

// A refusal turns the store off for the rest of the run: the next picture goes inline at once.
TEST_F(TeacherImagesTest, ARefusedStoreGoesInlineAndIsNotAskedAgain) {
  signIn();
  refuseFiles_ = true;
  const QByteArray small = pngBytes(QSize(16, 16));
  EXPECT_EQ(upload(small, QStringLiteral("a.jpg"), QStringLiteral("avatar")), inlineValue(small));
  EXPECT_TRUE(TeacherAuthService::storageUnavailable());
  refuseFiles_ = false;
  stored_.clear();
  EXPECT_EQ(upload(small, QStringLiteral("b.jpg"), QStringLiteral("avatar")), inlineValue(small));
  EXPECT_TRUE(stored_.isEmpty());
}

TEST_F(TeacherImagesTest, TheGalleryChangesOnlyAfterTheCloudAcceptedIt) {
  signIn();
  const QString uid = TeacherAuthService::currentUser()->uid;
  runTask(TeacherAuthService::addTeacherPhoto(QStringLiteral("  https://img.example/1.jpg ")));
  runTask(TeacherAuthService::addTeacherPhoto(QStringLiteral("https://img.example/1.jpg")));
  EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->photos,
            QStringList{QStringLiteral("https://img.example/1.jpg")});
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + uid).data["photos"],
            Json::array({"https://img.example/1.jpg"}));

  CloudRules::restrictForTesting(
      [](const RuleRequest &request) { return !request.path.startsWith(QStringLiteral("teachers/")); });
  EXPECT_TRUE(
      runTask(capture(TeacherAuthService::removeTeacherPhoto(QStringLiteral("https://img.example/1.jpg")))).error);
  EXPECT_EQ(TeacherAuthService::currentProfileNotifier().value()->photos.size(), 1);
  CloudRules::restrictForTesting({});
  runTask(TeacherAuthService::removeTeacherPhoto(QStringLiteral("https://img.example/1.jpg")));
  EXPECT_TRUE(TeacherAuthService::currentProfileNotifier().value()->photos.isEmpty());
  EXPECT_EQ(readAsOperator(QStringLiteral("teachers/") + uid).data["photos"], Json::array());
}

// Whether the picture's object is still in this machine's file store.
bool kept(const QString &value) { return QFileInfo::exists(QUrl(value).toLocalFile()); }

// A photo or cover the teacher uploaded goes from the store once the saved profile refers to
// the one that replaced it; a gallery picture shown as the cover stays in the gallery, and a
// change the cloud refused replaces nothing.
TEST_F(TeacherImagesTest, AReplacedPhotoOrCoverLeavesNothingBehind) {
  signIn();
  const QByteArray small = pngBytes(QSize(16, 16));
  using Field = std::optional<QString> TeacherProfileEdits::*;
  const struct {
    const char *name;
    QString kind;
    Field field;
    bool written;
    bool oldStays;
  } cases[] = {
      {"photo", QStringLiteral("avatar"), &TeacherProfileEdits::photoUrl, true, false},
      {"cover", QStringLiteral("covers"), &TeacherProfileEdits::coverUrl, true, false},
      {"gallery picture as cover", QStringLiteral("gallery"), &TeacherProfileEdits::coverUrl, true, true},
      {"refused change", QStringLiteral("avatar"), &TeacherProfileEdits::photoUrl, false, true},
  };
  for (const auto &c : cases) {
    // Names of their own: objects of their own, whatever the clock says.
    const QString old = upload(small, QStringLiteral("old%1.png").arg(&c - cases), c.kind);
    if (c.kind == QLatin1String("gallery")) runTask(TeacherAuthService::addTeacherPhoto(old));
    TeacherProfileEdits first;
    first.*c.field = old;
    ASSERT_TRUE(runTask(TeacherAuthService::updateProfile(first))) << c.name;
    const QString next = upload(small, QStringLiteral("new%1.png").arg(&c - cases),
                                c.kind == QLatin1String("gallery") ? QStringLiteral("covers") : c.kind);
    ASSERT_TRUE(kept(old) && kept(next)) << c.name;
    if (!c.written)
      CloudRules::restrictForTesting([](const RuleRequest &request) {
        return request.resource == RuleRequest::Resource::file || request.operation == RuleRequest::Operation::get;
      });
    TeacherProfileEdits second;
    second.*c.field = next;
    EXPECT_EQ(runTask(TeacherAuthService::updateProfile(second)), c.written) << c.name;
    CloudRules::restrictForTesting({});
    // A picture that stays is left at once, without asking the store.
    if (c.oldStays)
      EXPECT_TRUE(kept(old)) << c.name;
    else
      EXPECT_TRUE(eventually([&] { return !kept(old); })) << c.name;
    EXPECT_TRUE(kept(next)) << c.name;
  }
}

// A removal the store cannot carry out (its folder read-only) leaves the picture and is logged.
TEST_F(TeacherImagesTest, AReplacedPictureThatCannotBeRemovedIsLogged) {
  if (!file_faults::runWithoutRootFileRights()) return;
  signIn();
  const QString old = upload(pngBytes(QSize(16, 16)), QStringLiteral("old.png"), QStringLiteral("avatar"));
  ASSERT_TRUE(runTask(TeacherAuthService::updateProfile({.photoUrl = old})));
  LogCapture log;
  {
    const file_faults::ReadOnly folder(QFileInfo(QUrl(old).toLocalFile()).absolutePath());
    ASSERT_TRUE(runTask(TeacherAuthService::updateProfile({.photoUrl = QStringLiteral("https://img.example/2.jpg")})));
    ASSERT_TRUE(eventually([&] { return !log.in(QStringLiteral("tarnavelo.teacher_accounts")).isEmpty(); }));
  }
  const QList<LoggedMessage> logged = log.in(QStringLiteral("tarnavelo.teacher_accounts"));
  EXPECT_TRUE(logged.first().text.contains(QUrl(old).fileName())) << logged.first().text.toStdString();
  EXPECT_TRUE(kept(old));
}

TEST(TeacherCoverPresets, AnyValueThatNamesNoPresetDrawsTheFirst) {
  EXPECT_EQ(teacher_images::coverPresets().size(), 6);
  EXPECT_EQ(teacher_images::presetFor(QStringLiteral("preset:3")).id, QStringLiteral("preset:3"));
  for (const QString &other :
       {QStringLiteral("preset:9"), QString(), QStringLiteral("covers/a.jpg"), QStringLiteral("preset:")}) {
    EXPECT_EQ(teacher_images::presetFor(other).id, QStringLiteral("preset:0")) << other.toStdString();
  }
}

// A stored name keeps the safe letters of the picked name and ends as its content type's, which
// the online rules check (they cannot read the bytes).
TEST(TeacherStoredFileNames, EndAsTheirTypeAndMatchTheRulesPattern) {
  const struct {
    const char16_t *picked;
    const char *type;
    const char *stored;
  } cases[] = {{u"غلاف (2).png", "image/png", "______2_.png"},
               {u"photo.HEIC", "image/jpeg", "photo.jpg"},
               {u"setup.pdf.exe", "application/pdf", "setup.pdf.pdf"},
               {u".png", "image/png", "file.png"},
               {u"notes", "application/pdf", "notes.pdf"}};
  for (const auto &c : cases) {
    const QString type = QString::fromLatin1(c.type);
    const QString stored = teacher_images::storedFileName(QString::fromUtf16(c.picked), type);
    EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.type;
    EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(teacher_images::storedNamePattern(type)))
                    .match(stored)
                    .hasMatch())
        << stored.toStdString();
  }
  const QString longName = teacher_images::storedFileName(QString(300, QLatin1Char('a')) + ".jpg", "image/jpeg");
  EXPECT_EQ(longName.size(), teacher_images::kStoredNameMaxChars + 4);
  EXPECT_FALSE(QRegularExpression(QRegularExpression::anchoredPattern(teacher_images::storedNamePattern("image/png")))
                   .match(longName)
                   .hasMatch())
      << "a name that ends as another type's does not pass";
}

class TeacherAvatarTest : public PlatformTest {};

// Inline pictures draw at once, without any request; anything that does not decode, or no
// value at all, draws the icon of the avatar's kind at its size.
TEST_F(TeacherAvatarTest, InlinePicturesDrawAndEverythingElseFallsBackToTheIcon) {
  const QString picture = inlineValue(pngBytes(QSize(4, 4)));
  const struct {
    QString value;
    bool showsPicture;
  } cases[] = {
      {picture, true},
      {QStringLiteral("data:image/png;base64"), false},  // no comma: decoded whole, fails
      {QStringLiteral("data:image/png;base64,@@@@"), false},
      // Labelled a picture, bytes of another kind: shown as nothing.
      {inlineValue("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><script>alert(1)</script>"
                   "<rect width=\"4\" height=\"4\"/></svg>"),
       false},
      {QString(), false},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(TeacherAvatarWidget(c.value, 20).showsPicture(), c.showsPicture) << c.value.left(40).toStdString();
    EXPECT_EQ(AppTeacherAvatar(c.value, 20).showsPicture(), c.showsPicture) << c.value.left(40).toStdString();
  }
  EXPECT_EQ(AppTeacherAvatar(QStringLiteral("   ") + picture + QStringLiteral(" "), 20).showsPicture(), true);
  const TeacherAvatarWidget general(QString(), 20);
  const AppTeacherAvatar header(QString(), 20);
  EXPECT_EQ(general.size(), QSize(40, 40));
  EXPECT_EQ(general.iconSize(), 19);
  EXPECT_EQ(header.iconSize(), 21);
}

// A stored or downloaded file is shown only as the picture its bytes are: a page of HTML, a
// script-bearing SVG or a PDF under a picture's name loads as nothing, whatever its label.
TEST_F(TeacherAvatarTest, AStoredFileShowsOnlyAsThePictureItsBytesAre) {
  const QDir folder(Folders::appData());
  const auto stored = [&](const QString &name, const QByteArray &bytes) {
    QFile file(folder.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QUrl::fromLocalFile(file.fileName()).toString();
  };
  const struct {
    QString name;
    QByteArray bytes;
    bool shown;
  } cases[] = {
      {QStringLiteral("real.png"), pngBytes(QSize(4, 4)), true},
      {QStringLiteral("page.png"), QByteArray("<!doctype html><html><script>alert(1)</script></html>"), false},
      {QStringLiteral("drawing.png"),
       QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"4\" height=\"4\"/></svg>"), false},
      {QStringLiteral("note.jpg"), QByteArray("%PDF-1.4\n%%EOF\n"), false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(!runTask(teacher_pictures::load(stored(c.name, c.bytes))).isNull(), c.shown) << c.name.toStdString();
}

}  // namespace
