/*
 * Calls the app's file channel by method name and argument map, then checks what reaches the disk,
 * the clipboard, the snack bar and the desktop. The fixture puts recorders in place of the desktop
 * opener and the snack bar, so nothing is launched and the tests read plain string lists. Work
 * runs through runTask, which hands back the finished result, so effects can be checked on the
 * next line. An invalid QVariant and a false are different answers here, and the tests keep them
 * apart.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QClipboard>

#include "platform/core/folders.h"
#include "platform/core/bidi_text.h"
#include "services_ui/app_files_channel.h"
#include "services/global_snack_bar_hook.h"
#include "platform/core/workspace_files.h"
#include "services/platform_runtime.h"
#include "support/coro.h"
#include "support/test_root.h"

class AppFilesChannelTest : public PlatformTest {
 protected:
  void SetUp() override {
    AppFilesChannel::resetForTesting();
    // Paths are sorted by the reveal flag, so a test can tell a folder shown from a file opened.
    // Returning true reports a successful hand-over.
    WorkspaceFiles::setDesktopForTesting([this](const QUrl &url, bool reveal) {
      (reveal ? revealed : opened) << url.toLocalFile();
      return true;
    });
    GlobalSnackBarHook::install([this](const QString &m, const QString &label, const SnackBarAction &) {
      messages << m;
      actionLabels << label;
    });
  }
  // The recorders capture the fixture, so they must be gone before it is destroyed.
  void TearDown() override {
    WorkspaceFiles::setDesktopForTesting(nullptr);
    GlobalSnackBarHook::install(nullptr);
  }
  QVariant call(const QString &method, const QVariantMap &args = {}) {
    return runTask(AppFilesChannel::invokeMethod(method, args));
  }
  QString pdfs() const { return Folders::documents() + QStringLiteral("/Tarnavelo/PDFs/"); }
  // The path is the same each time, so a second call in one test overwrites the first source. The
  // file is flushed and closed when f goes out of scope, before the caller uses the path.
  QString tempFile(const QByteArray &bytes) {
    QString path = root_->path() + QStringLiteral("/source.pdf");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  // Each snack bar appends to both messages and actionLabels, so equal indexes belong to the same
  // snack bar.
  QStringList revealed, opened, messages, actionLabels;
};

TEST_F(AppFilesChannelTest, SavePdfCopiesTheSourceUnderItsCleanedName) {
  const QVariant saved = call(QStringLiteral("savePdf"),
                              {{"source", tempFile("%PDF-1.4 a")}, {"title", QStringLiteral("P6:Unit1/ModelA")}});
  // The colon and the slash both become underscores, so "P6:Unit1/ModelA" stays one file name and
  // makes no subfolder.
  EXPECT_EQ(saved.toString(), pdfs() + QStringLiteral("P6_Unit1_ModelA.pdf"));
  QFile file(saved.toString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("%PDF-1.4 a"));
  // Stops the test here if no message came, since the lines below index the list.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], QStringLiteral(u"تم حفظ الملف: ") +
                             bidi::isolateLeftToRight(QStringLiteral("P6_Unit1_ModelA.pdf")) +
                             QStringLiteral(u" في مجلد المستندات"));
  EXPECT_EQ(actionLabels[0], QStringLiteral(u"فتح المجلد"));
}

TEST_F(AppFilesChannelTest, SavePdfBytesWinAndMissingSourceGivesNothing) {
  // The two inputs hold different contents, so the saved file shows which one was used.
  const QVariant saved = call(QStringLiteral("savePdf"),
                              {{"bytes", QByteArray("from bytes")}, {"source", tempFile("from file")}, {"title", "R"}});
  QFile file(saved.toString());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("from bytes"));
  // No data to save gives an invalid value, whether the source is missing on disk, only a title is
  // given, or the map is empty.
  EXPECT_FALSE(call(QStringLiteral("savePdf"), {{"source", root_->path() + "/none.pdf"}}).isValid());
  EXPECT_FALSE(call(QStringLiteral("savePdf"), {{"title", "x"}}).isValid());
  EXPECT_FALSE(call(QStringLiteral("savePdf"), QVariantMap{}).isValid());
}

// The channel answers in the shell's shape what the platform's file facility does.
TEST_F(AppFilesChannelTest, NamesAndFoldersFollowTheFileFacility) {
  EXPECT_EQ(AppFilesChannel::sanitizeFileName(QStringLiteral("  Report "), QStringLiteral(".pdf")),
            QStringLiteral("Report.pdf"));
  // Spaces and the exclamation mark are dropped, not replaced: " My PDFs! " becomes "MyPDFs".
  EXPECT_EQ(runTask(PlatformRuntime::getDesktopWorkspaceDir(QStringLiteral(" My PDFs! "))),
            Folders::documents() + QStringLiteral("/Tarnavelo/MyPDFs"));
  // Nothing of an all-Arabic name is kept, so the result is the workspace folder itself, with no
  // trailing slash.
  EXPECT_EQ(runTask(PlatformRuntime::getDesktopWorkspaceDir(QStringLiteral(u"ملفات"))),
            Folders::documents() + QStringLiteral("/Tarnavelo"));
  PlatformRuntime::revealWorkspaceFolder();
  EXPECT_EQ(revealed, QStringList{Folders::documents() + QStringLiteral("/Tarnavelo")});
}

TEST_F(AppFilesChannelTest, OpenFileOpensOnlyFilesOfTheWorkspaceFolder) {
  const QString saved = call(QStringLiteral("savePdf"), {{"bytes", QByteArray("x")}, {"title", "A&B"}}).toString();
  EXPECT_EQ(call(QStringLiteral("openFile"), {{"path", saved}}), QVariant(true));
  EXPECT_EQ(opened, QStringList{saved});
  // This file exists, but lies in the test root and not in the workspace folder, so the answer is
  // false.
  EXPECT_EQ(call(QStringLiteral("openFile"), {{"path", tempFile("other")}}), QVariant(false));
  EXPECT_FALSE(call(QStringLiteral("openFile"), {{"uri", "  "}}).isValid());

  // A failed hand-over is a failure, not a success.
  WorkspaceFiles::setDesktopForTesting([](const QUrl &, bool) { return false; });
  // The same file opened above, now given as a URI, so only the opener's false can turn the answer
  // to false.
  EXPECT_EQ(call(QStringLiteral("openFile"), {{"uri", QUrl::fromLocalFile(saved).toString()}}), QVariant(false));
}

TEST_F(AppFilesChannelTest, ShareImageSavesCopiesCaptionAndReveals) {
  call(QStringLiteral("shareImage"), {{"bytes", QByteArray("png")}, {"title", "Card 1"}, {"caption", " hello "}});
  const QString expected = Folders::documents() + QStringLiteral("/Tarnavelo/Exports/Card 1.png");
  EXPECT_TRUE(QFile::exists(expected));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("hello"));
  EXPECT_EQ(revealed, QStringList{expected});
  EXPECT_EQ(messages.last(), QStringLiteral(u"تم حفظ الصورة في مجلد Exports ونسخ النص إلى الحافظة"));
  // Bytes may also come as a list of numbers. With no caption, the message leaves out the
  // clipboard part.
  call(QStringLiteral("shareImage"), {{"bytes", QVariantList{1, 2, 3}}});
  EXPECT_EQ(messages.last(), QStringLiteral(u"تم حفظ الصورة في مجلد Exports"));
}

TEST_F(AppFilesChannelTest, ArticleTextAndUnknownMethods) {
  call(QStringLiteral("shareArticle"), {{"text", "  share me "}});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("share me"));
  EXPECT_EQ(messages.last(), QStringLiteral(u"تم نسخ النص إلى الحافظة للمشاركة"));
  // A shared text is pasted elsewhere as the app showed it.
  runTask(AppFilesChannel::shareText(QStringLiteral(u"Omar \u202Egnp.exe\u202C\uFEFF")));
  // The right-to-left override, its closing mark and the byte order mark are removed, while the
  // visible text keeps its order.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Omar gnp.exe"));
  EXPECT_FALSE(call(QStringLiteral("getInitialLink")).isValid());
  EXPECT_FALSE(call(QStringLiteral("nope")).isValid());
  EXPECT_EQ(call(QStringLiteral("openPlayStore")), QVariant(false));  // no web host configured
}
