// The start-up notice about the local store: shown once the window is up, with where the old
// file is; nothing when the store opened as it should.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rules.h"
#include "platform/core/folders.h"
#include "platform/core/config.h"
#include "shell/settings_notice_dialog.h"
#include "shell/store_notice_dialog.h"
#include "platform/ui/snack_bar.h"
#include "support/cloud_outcome.h"
#include "support/open_rules.h"
#include "support/other_programs_lock.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

class StoreNoticeDialogTest : public PlatformTest {
 protected:
  QDialog *notice() { return window_.findChild<QDialog *>(QStringLiteral("storeNotice")); }
  QMainWindow window_;
};

TEST_F(StoreNoticeDialogTest, ADamagedStoreIsExplainedWithWhereTheOldFileIs) {
  CloudRules::install(openRulesForTesting());
  {
    WriteBatch batch = Cloud::documents().batch();
    for (int i = 0; i < 100; ++i)
      batch.set(Cloud::documents().doc(QStringLiteral("notes/n%1").arg(i)), Json{{"pad", std::string(300, 'p')}});
    await(batch.commit());
  }
  Cloud::resetForTesting();  // closed, as at the end of a session
  {
    QFile file(Folders::appData() + QStringLiteral("/cloud.sqlite"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(4096 * 2);
    file.write(QByteArray(4096 * 4, '\x55'));
  }
  window_.show();
  QCoro::Task<> shown = showStoreNotice(&window_);
  QTRY_VERIFY_WITH_TIMEOUT(notice() && notice()->isVisible(), 10000);
  const StoreNotice &kept = Cloud::app().storeNotice();
  ASSERT_EQ(kept.kind, StoreNotice::Kind::damagedKeptAside);
  EXPECT_TRUE(QFile::exists(kept.path));
  EXPECT_EQ(notice()->findChild<QLabel *>(QStringLiteral("storeNoticeText"))->text(), kept.message());
  EXPECT_EQ(notice()->findChild<QLabel *>(QStringLiteral("storeNoticePath"))->text(),
            QDir::toNativeSeparators(kept.path));
  EXPECT_EQ(notice()->layoutDirection(), Qt::RightToLeft);
  QTest::mouseClick(notice()->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(shown.isReady(), 10000);
}

// A store another program holds locked: the window says so, and says again when that program
// let go and changes are saved once more.
TEST_F(StoreNoticeDialogTest, AStoreLockedByAnotherProgramIsToldAndSoIsItsRelease) {
  CloudRules::install(openRulesForTesting());
  await(Cloud::documents().doc(QStringLiteral("notes/n1")).set(Json{{"text", "kept"}}));
  Cloud::resetForTesting();
  OtherProgramsLock other(Folders::appData() + QStringLiteral("/cloud.sqlite"), false);
  ASSERT_TRUE(other.held());
  SnackBar::resetForTesting();
  SnackBar::setHost(&window_);
  window_.show();
  QCoro::Task<> shown = showStoreNotice(&window_);
  QTRY_VERIFY_WITH_TIMEOUT(notice() && notice()->isVisible(), 10000);
  EXPECT_EQ(Cloud::app().storeNotice().kind, StoreNotice::Kind::locked);
  EXPECT_EQ(notice()->findChild<QLabel *>(QStringLiteral("storeNoticeText"))->text(),
            Cloud::app().storeNotice().message());
  QTest::mouseClick(notice()->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(shown.isReady(), 10000);

  // Still held: nothing more is said however often the window looks.
  runTimersDueWithin(2000);
  EXPECT_FALSE(SnackBar::lastShown());
  other.release();
  EXPECT_TRUE(eventually([] { return SnackBar::lastShown().has_value(); }));
  EXPECT_EQ(SnackBar::lastShown()->text, StoreNotice::lockReleasedMessage());
  await(Cloud::documents().doc(QStringLiteral("notes/n2")).set(Json{{"text", "saved"}}));
}

TEST_F(StoreNoticeDialogTest, AHealthyStoreShowsNothing) {
  window_.show();
  QCoro::Task<> shown = showStoreNotice(&window_);
  EXPECT_TRUE(shown.isReady());
  EXPECT_FALSE(notice());
}

// A settings file with a syntax error: the user hears it, with the backend the session runs
// on and where the file is, instead of finding the online settings silently ignored.
TEST_F(StoreNoticeDialogTest, UnreadableSettingsAreToldWithTheBackendInUse) {
  const QString path = root_->path() + QStringLiteral("/tarnavelo-config.json");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"cloud": {"backend": "firebase", "projectId": "demo",}})");
  }
  qputenv("TARNAVELO_CONFIG", path.toUtf8());
  Config::resetForTesting();
  Cloud::resetForTesting();
  window_.show();
  QCoro::Task<> shown = showSettingsNotice(&window_);
  const auto dialog = [this] { return window_.findChild<QDialog *>(QStringLiteral("settingsNotice")); };
  QTRY_VERIFY_WITH_TIMEOUT(dialog() && dialog()->isVisible(), 10000);
  const QString text = dialog()->findChild<QLabel *>(QStringLiteral("settingsNoticeText"))->text();
  EXPECT_TRUE(text.contains(QStringLiteral(u"تعذرت قراءة ملف إعدادات التشغيل"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral(u"التخزين المحلي المدمج"))) << text.toStdString();
  EXPECT_EQ(dialog()->findChild<QLabel *>(QStringLiteral("settingsNoticePath"))->text(),
            QDir::toNativeSeparators(path));
  QTest::mouseClick(dialog()->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(shown.isReady(), 10000);

  // Once the file reads, nothing more is said.
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"cloud": {"backend": "embedded"}})");
  }
  Config::resetForTesting();
  EXPECT_TRUE(settingsNoticeText().isEmpty());
  qunsetenv("TARNAVELO_CONFIG");
  Config::resetForTesting();
}

}  // namespace
