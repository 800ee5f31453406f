// The one file facility: the workspace folder rule, the file-name rule, saves that never lose
// or silently replace an earlier file, and which files may be shown or opened on the desktop.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <functional>
#include <optional>

#include "platform/core/folders.h"
#include "platform/core/bidi_text.h"
#include "platform/core/workspace_files.h"
#include "platform/core/user_facing_error.h"
#include "platform/ui/file_saved_message.h"
#include "support/file_faults.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class WorkspaceFilesTest : public PlatformTest {
 protected:
  void SetUp() override {
    WorkspaceFiles::resetForTesting();
    WorkspaceFiles::setDesktopForTesting([this](const QUrl &url, bool reveal) {
      (reveal ? revealed : opened) << url.toLocalFile();
      return desktopWorks;
    });
  }
  void TearDown() override {
    WorkspaceFiles::setDesktopForTesting(nullptr);
    WorkspaceFiles::setOpenerForTesting({});
    WorkspaceFiles::setNotShownHandler(nullptr);
    WorkspaceFiles::setWriteLimitForTesting(std::nullopt);
    WorkspaceFiles::resetForTesting();
  }
  static QByteArray contentsOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QString writeOutside(const QString &name, const QByteArray &bytes) const {
    QString path = root_->path() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QStringList revealed, opened;
  bool desktopWorks = true;
};

TEST_F(WorkspaceFilesTest, FoldersHangOffTheDocumentsFolder) {
  const QString workspace = Folders::documents() + QStringLiteral("/Tarnavelo");
  EXPECT_EQ(WorkspaceFiles::folder(), workspace);
  EXPECT_EQ(WorkspaceFiles::pdfsFolder(), workspace + QStringLiteral("/PDFs"));
  EXPECT_EQ(WorkspaceFiles::folder(QStringLiteral(" My PDFs! ")), workspace + QStringLiteral("/MyPDFs"));
  EXPECT_EQ(WorkspaceFiles::folder(QStringLiteral(u"ملفات")), workspace) << "nothing left: the workspace itself";
  EXPECT_EQ(WorkspaceFiles::folder(QStringLiteral("../../elsewhere")), workspace + QStringLiteral("/elsewhere"));
  EXPECT_TRUE(QFileInfo(WorkspaceFiles::exportsFolder()).isDir());
}

TEST_F(WorkspaceFilesTest, FileNamesStayPlainNamesInsideTheFolder) {
  struct Case {
    QString name, extension, cleaned;
  };
  const Case cases[] = {
      {"Report.PDF", ".pdf", "Report.PDF"},
      {"Report", ".pdf", "Report.pdf"},
      {"   ", ".pdf", "Tarnavelo_File.pdf"},
      {"a\\b/c:d*e?f\"g<h>i|j", ".png", "a_b_c_d_e_f_g_h_i_j.png"},
      {"../../outside.pdf", ".pdf", "_.._outside.pdf"},
      {"..", ".pdf", "Tarnavelo_File.pdf"},
      {".hidden", ".png", "hidden.png"},
      {QStringLiteral("tab\there\nnew"), ".pdf", "tab_here_new.pdf"},
      {QStringLiteral(u"امتحان الوحدة 1"), ".pdf", QStringLiteral(u"امتحان الوحدة 1.pdf")},
      // A name that would read otherwise in a file manager ("Omar exe.png.pdf").
      {QStringLiteral(u"Parent_Report_Omar \u202Egnp.exe\u202C"), ".pdf", "Parent_Report_Omar gnp.exe.pdf"},
      {QStringLiteral(u"\u200BReport\u2066"), ".pdf", "Report.pdf"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(WorkspaceFiles::cleanFileName(c.name, c.extension), c.cleaned) << c.name.toStdString();
}

// A full disk in the middle of replacing an earlier file (a name the user chose in a dialog that
// asked first): the earlier file stays whole, no half-written file or temporary file is left
// behind, and the caller hears why.
TEST_F(WorkspaceFilesTest, AFailedSaveLeavesTheEarlierFileUntouched) {
  const QString folder = WorkspaceFiles::pdfsFolder();
  const QByteArray earlier("%PDF-1.4 the earlier exam");
  const QString path = WorkspaceFiles::save(folder, QStringLiteral("P6_Unit1_ModelA.pdf"), earlier);
  ASSERT_EQ(contentsOf(path), earlier);

  const QString source = writeOutside(QStringLiteral("new.pdf"), QByteArray(200000, 'n'));
  const auto replace = WorkspaceFiles::WhenNameTaken::replace;
  WorkspaceFiles::setWriteLimitForTesting(1000);
  const std::function<void()> attempts[] = {
      [&] { WorkspaceFiles::save(folder, QStringLiteral("P6_Unit1_ModelA.pdf"), QByteArray(200000, 'n'), replace); },
      [&] { WorkspaceFiles::saveCopy(folder, QStringLiteral("P6_Unit1_ModelA.pdf"), source, replace); },
  };
  for (const auto &attempt : attempts) {
    try {
      attempt();
      ADD_FAILURE() << "a save that could not be written succeeded";
    } catch (const std::runtime_error &failure) {
      EXPECT_EQ(QString::fromUtf8(failure.what()),
                QStringLiteral(u"القرص ممتلئ، فلم يُكتب الملف P6_Unit1_ModelA.pdf ولم يُترك منه ملف ناقص"));
    }
    EXPECT_EQ(contentsOf(path), earlier);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"P6_Unit1_ModelA.pdf"});
  }

  WorkspaceFiles::setWriteLimitForTesting(std::nullopt);
  EXPECT_EQ(contentsOf(WorkspaceFiles::saveCopy(folder, QStringLiteral("P6_Unit1_ModelA.pdf"), source, replace)),
            QByteArray(200000, 'n'));
}

// The same on a real disk that is full: a PDF saved again over the earlier one (the user chose
// to replace it), a new PDF and a shared one each fail, say that the disk is full, and leave the
// earlier file byte for byte and nothing half-written; with room again the save goes through.
TEST_F(WorkspaceFilesTest, OnAFullDiskAPdfSaveSaysSoAndLeavesNothingHalfWritten) {
  file_faults::SmallDisk disk(2 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  Folders::setRootForTesting(disk.path() + QStringLiteral("/root"));
  QStringList told;
  WorkspaceFiles::setFailureHandler([&](const QString &message) { told << message; });
  const QString folder = WorkspaceFiles::pdfsFolder();
  const QByteArray earlier = "%PDF-1.4 " + QByteArray(60000, 'e');
  const QString path = WorkspaceFiles::save(folder, QStringLiteral("P6_Unit1_ModelA.pdf"), earlier);

  disk.fill();
  const QByteArray later = "%PDF-1.4 " + QByteArray(300000, 'l');
  const auto failureOf = [](const std::function<void()> &save) {
    try {
      save();
    } catch (const UserFacingError &failure) {
      return failure.sentence();
    }
    return QString();
  };
  const QString full = QStringLiteral(u"القرص ممتلئ، فلم يُكتب الملف %1 ولم يُترك منه ملف ناقص");
  EXPECT_EQ(failureOf([&] {
              WorkspaceFiles::save(folder, QStringLiteral("P6_Unit1_ModelA.pdf"), later,
                                   WorkspaceFiles::WhenNameTaken::replace);
            }),
            full.arg(QStringLiteral("P6_Unit1_ModelA.pdf")));
  EXPECT_EQ(failureOf([&] { WorkspaceFiles::save(folder, QStringLiteral("P6_Unit2.pdf"), later); }),
            full.arg(QStringLiteral("P6_Unit2.pdf")));
  EXPECT_FALSE(WorkspaceFiles::share(folder, QStringLiteral("Shared.pdf"), later));
  EXPECT_EQ(told, QStringList{QStringLiteral(u"تعذر حفظ الملف: ") + full.arg(QStringLiteral("Shared.pdf"))});
  EXPECT_EQ(contentsOf(path), earlier);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("P6_Unit1_ModelA.pdf")});

  disk.makeRoom();
  EXPECT_EQ(contentsOf(WorkspaceFiles::save(folder, QStringLiteral("P6_Unit1_ModelA.pdf"), later,
                                            WorkspaceFiles::WhenNameTaken::replace)),
            later);
  WorkspaceFiles::setFailureHandler(nullptr);
  Folders::setRootForTesting(root_->path());
}

// Two papers under one given name (a weekly sheet with and without its key): the second goes
// beside the first, and the facility knows which name it had asked for. A save of the very same
// bytes finds its file; a folder in the way is stepped round too.
TEST_F(WorkspaceFilesTest, ASaveUnderATakenNameGoesBesideIt) {
  const QString folder = WorkspaceFiles::pdfsFolder();
  const QString name = QStringLiteral("WeeklyAssessment_prep3_W2.pdf");
  const QString first = WorkspaceFiles::save(folder, name, "with key");
  const QString second = WorkspaceFiles::save(folder, name, "without key");
  const QString copied = WorkspaceFiles::saveCopy(folder, name, writeOutside(QStringLiteral("third.pdf"), "third"));
  EXPECT_EQ(QFileInfo(first).fileName(), name);
  EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("WeeklyAssessment_prep3_W2 (2).pdf"));
  EXPECT_EQ(QFileInfo(copied).fileName(), QStringLiteral("WeeklyAssessment_prep3_W2 (3).pdf"));
  EXPECT_EQ(contentsOf(first), QByteArray("with key"));
  EXPECT_EQ(contentsOf(second), QByteArray("without key"));
  EXPECT_EQ(WorkspaceFiles::nameTakenBeforeSaving(second), name);
  EXPECT_EQ(WorkspaceFiles::nameTakenBeforeSaving(first), std::nullopt);
  // The user reads where the second went and why.
  const QString told = fileSavedMessage(second);
  EXPECT_TRUE(told.startsWith(QStringLiteral(u"تم حفظ الملف: ") +
                              bidi::isolateLeftToRight(QStringLiteral("WeeklyAssessment_prep3_W2 (2).pdf"))))
      << told.toStdString();
  EXPECT_TRUE(told.contains(name) && told.contains(QStringLiteral(u"فحُفظ بجانبه باسم جديد دون استبداله")));
  EXPECT_EQ(fileSavedMessage(first),
            QStringLiteral(u"تم حفظ الملف: ") + bidi::isolateLeftToRight(name) + QStringLiteral(u" في مجلد المستندات"));

  EXPECT_EQ(WorkspaceFiles::save(folder, name, "without key"), second) << "the same bytes: the file already saved";
  EXPECT_EQ(WorkspaceFiles::saveCopy(folder, name, second), second);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);

  ASSERT_TRUE(QDir(folder).mkpath(QStringLiteral("notes")));
  const QString beside = WorkspaceFiles::save(folder, QStringLiteral("notes"), "plain");
  EXPECT_EQ(QFileInfo(beside).fileName(), QStringLiteral("notes (2)"));

  EXPECT_EQ(WorkspaceFiles::save(folder, name, "chosen", WorkspaceFiles::WhenNameTaken::replace), first);
  EXPECT_EQ(contentsOf(first), QByteArray("chosen"));
}

// A share ends in nullopt for its caller, so the facility itself tells the user why, each time.
TEST_F(WorkspaceFilesTest, AFailedShareIsToldEveryTime) {
  QStringList told;
  WorkspaceFiles::setFailureHandler([&](const QString &message) { told << message; });
  const QString folder = WorkspaceFiles::pdfsFolder();
  WorkspaceFiles::setWriteLimitForTesting(1000);
  EXPECT_FALSE(WorkspaceFiles::share(folder, QStringLiteral("Exam.pdf"), QByteArray(5000, 'x')));
  EXPECT_FALSE(WorkspaceFiles::share(folder, QStringLiteral("Exam.pdf"), QByteArray(5000, 'x')));
  EXPECT_FALSE(WorkspaceFiles::share(folder, QStringLiteral("Taken.pdf"), QByteArray(5000, 'y')));
  WorkspaceFiles::setWriteLimitForTesting(std::nullopt);
  const auto full = [](const char16_t *name) {
    return QStringLiteral(u"تعذر حفظ الملف: القرص ممتلئ، فلم يُكتب الملف %1 ولم يُترك منه ملف ناقص")
        .arg(QString::fromUtf16(name));
  };
  EXPECT_EQ(told, (QStringList{full(u"Exam.pdf"), full(u"Exam.pdf"), full(u"Taken.pdf")}));
  EXPECT_TRUE(revealed.isEmpty());
  EXPECT_TRUE(WorkspaceFiles::share(folder, QStringLiteral("Exam.pdf"), QByteArray("%PDF")));
  EXPECT_EQ(told.size(), 3);
  WorkspaceFiles::setFailureHandler(nullptr);
}

// The workspace folder bounds what opens, not the run that saved the file: a download kept
// from an earlier session opens after a restart; anything else is refused and the user told.
TEST_F(WorkspaceFilesTest, FilesOfTheWorkspaceFolderOpenWhicheverRunSavedThem) {
  QStringList told;
  WorkspaceFiles::setNotShownHandler([&told](const QString &message) { told << message; });
  const QString saved = WorkspaceFiles::save(WorkspaceFiles::pdfsFolder(), QStringLiteral("A&B.pdf"), "x");
  WorkspaceFiles::resetForTesting();  // as after a restart
  const QString byHand = WorkspaceFiles::folder() + QStringLiteral("/kept.pdf");
  {
    QFile file(byHand);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const QString foreign = writeOutside(QStringLiteral("run-me.pdf"), "y");
  const QString leadsOut = WorkspaceFiles::pdfsFolder() + QStringLiteral("/leads-out.pdf");
  ASSERT_TRUE(QFile::link(foreign, leadsOut));

  struct Case {
    const char *what;
    QString path;
    bool opens;
    QString told;  // a part of the notice, empty when none
  };
  const Case cases[] = {
      {"saved in an earlier run", saved, true, {}},
      {"put in the folder by hand", byHand, true, {}},
      {"with spaces around", QStringLiteral("  ") + saved + QStringLiteral(" "), true, {}},
      {"outside the folder", foreign, false, QStringLiteral(u"وهذا خارجه")},
      {"a link inside that leads out", leadsOut, false, QStringLiteral(u"وهذا خارجه")},
      {"the folder itself", WorkspaceFiles::pdfsFolder(), false, QStringLiteral(u"وهذا خارجه")},
      {"no longer there", WorkspaceFiles::pdfsFolder() + QStringLiteral("/gone.pdf"), false,
       QStringLiteral(u"لم يعد موجوداً")},
      {"blank", QStringLiteral("   "), false, {}},
  };
  for (const Case &c : cases) {
    opened.clear();
    told.clear();
    EXPECT_EQ(WorkspaceFiles::open(c.path), c.opens) << c.what;
    EXPECT_EQ(opened, c.opens ? QStringList{QFileInfo(c.path.trimmed()).absoluteFilePath()} : QStringList()) << c.what;
    if (c.told.isEmpty()) {
      EXPECT_TRUE(told.isEmpty()) << c.what;
    } else {
      ASSERT_EQ(told.size(), 1) << c.what;
      EXPECT_TRUE(told[0].contains(c.told)) << c.what << told[0].toStdString();
      EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(QFileInfo(c.path).absoluteFilePath()))) << c.what;
    }
  }

  desktopWorks = false;
  EXPECT_FALSE(WorkspaceFiles::open(saved)) << "a failed hand-over is a failure";
}

TEST_F(WorkspaceFilesTest, SharingSavesAndShowsTheFile) {
  const auto shared = WorkspaceFiles::share(WorkspaceFiles::exportsFolder(), QStringLiteral("card.png"), "png");
  ASSERT_TRUE(shared);
  EXPECT_EQ(revealed, QStringList{*shared});
  EXPECT_EQ(contentsOf(*shared), QByteArray("png"));

  // A folder standing where the file should go: the file goes beside it, and is shown.
  ASSERT_TRUE(QDir().mkpath(WorkspaceFiles::exportsFolder() + QStringLiteral("/taken.png/inside")));
  const auto beside = WorkspaceFiles::share(WorkspaceFiles::exportsFolder(), QStringLiteral("taken.png"), "png");
  ASSERT_TRUE(beside);
  EXPECT_EQ(QFileInfo(*beside).fileName(), QStringLiteral("taken (2).png"));
  EXPECT_EQ(revealed, (QStringList{*shared, *beside}));
}

// A machine with no file manager and no program for the file: the user is told where the file
// is, once per attempt; a share (whose caller names the place) says nothing.
TEST_F(WorkspaceFilesTest, ADesktopThatCannotShowTellsWhereTheFileIs) {
  QStringList told;
  WorkspaceFiles::setNotShownHandler([&told](const QString &message) { told << message; });
  const QString saved = WorkspaceFiles::save(WorkspaceFiles::pdfsFolder(), QStringLiteral("exam.pdf"), "x");
  desktopWorks = false;

  EXPECT_FALSE(WorkspaceFiles::open(saved));
  EXPECT_FALSE(WorkspaceFiles::reveal(WorkspaceFiles::pdfsFolder()));
  EXPECT_TRUE(WorkspaceFiles::share(WorkspaceFiles::exportsFolder(), QStringLiteral("card.png"), "png"));

  ASSERT_EQ(told.size(), 2);
  EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(saved))) << told[0].toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral(u"الملف محفوظ في")));
  EXPECT_TRUE(told[1].contains(QDir::toNativeSeparators(WorkspaceFiles::pdfsFolder())));
  EXPECT_TRUE(told[1].contains(QStringLiteral(u"الملفات محفوظة في")));
}

// The real desktop hand-over on a machine with no program for the file and no file manager:
// xdg-open starts, finds nothing to take the file ("no method available") and ends failing.
// The hand-over counted as started; the notice comes with that end and says where the file is.
TEST_F(WorkspaceFilesTest, AFileTheDesktopHasNoProgramForIsToldWhenTheDesktopSaysSo) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) GTEST_SKIP() << "no xdg-open on this machine";
  WorkspaceFiles::setDesktopForTesting(nullptr);
  WorkspaceFiles::setOpenerForTesting(opener);
  // A session without a display or a desktop of its own, whose only browser fails.
  const std::pair<const char *, const char *> session[] = {{"DISPLAY", nullptr},
                                                           {"WAYLAND_DISPLAY", nullptr},
                                                           {"XDG_CURRENT_DESKTOP", nullptr},
                                                           {"DESKTOP_SESSION", nullptr},
                                                           {"KDE_FULL_SESSION", nullptr},
                                                           {"GNOME_DESKTOP_SESSION_ID", nullptr},
                                                           {"MATE_DESKTOP_SESSION_ID", nullptr},
                                                           {"DBUS_SESSION_BUS_ADDRESS", nullptr},
                                                           {"BROWSER", "false"}};
  QList<std::pair<const char *, std::optional<QByteArray>>> before;
  for (const auto &[name, value] : session) {
    before.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    value ? qputenv(name, value) : qunsetenv(name);
  }
  const auto restore = qScopeGuard([&before] {
    for (const auto &[name, value] : before) value ? qputenv(name, *value) : qunsetenv(name);
  });

  struct Case {
    const char *what;
    bool reveal;
    QString path;
    QString sentence;
  };
  const Case cases[] = {
      {"open", false,
       WorkspaceFiles::save(WorkspaceFiles::exportsFolder(), QStringLiteral("plan.tarnavelo-unknown"), "x"),
       QStringLiteral(u"الملف محفوظ في")},
      {"reveal", true, WorkspaceFiles::exportsFolder(), QStringLiteral(u"الملفات محفوظة في")},
  };
  for (const Case &c : cases) {
    QStringList told;
    WorkspaceFiles::setNotShownHandler([&told](const QString &message) { told << message; });
    EXPECT_TRUE(c.reveal ? WorkspaceFiles::reveal(c.path) : WorkspaceFiles::open(c.path)) << c.what;
    ASSERT_TRUE(eventually([&] { return !told.isEmpty(); })) << c.what;
    EXPECT_TRUE(told[0].contains(QDir::toNativeSeparators(c.path))) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(c.sentence)) << told[0].toStdString();
  }
}

}  // namespace
