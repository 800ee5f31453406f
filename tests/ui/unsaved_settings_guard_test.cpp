#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "platform/core/preferences.h"
#include "platform/ui/unsaved_settings_guard.h"
#include "support/file_faults.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

QMessageBox *openQuestion(QWidget &window) {
  for (QMessageBox *box : window.findChildren<QMessageBox *>(QStringLiteral("unsavedSettingsAtQuit")))
    if (box->isVisible()) return box;
  return nullptr;
}

void choose(QWidget &window, const QString &label) {
  QMessageBox *box = openQuestion(window);
  ASSERT_NE(box, nullptr);
  for (QAbstractButton *button : box->buttons()) {
    if (button->text() == label) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  FAIL() << "no button " << label.toStdString();
}

QByteArray settingsFile() {
  QFile file(Preferences::filePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// On a real disk that is full, closing the window asks before the changes kept in memory are
// lost: staying keeps them, a retry on a disk still full asks again, a retry with room saves them
// and quits, and quitting without them leaves the file as it was.
TEST(UnsavedSettingsGuard, AClosingWindowAsksWhileTheDiskCannotTakeTheSettings) {
  FreshRoot fresh;
  file_faults::SmallDisk disk(1 << 20);
  if (!disk.mounted()) GTEST_SKIP() << disk.skipReason().toStdString();
  Folders::setRootForTesting(disk.path() + QStringLiteral("/root"));
  Clock::setTimeScaleForTesting(1000);  // the store's own retries stay out of the way
  Preferences::resetForTesting();
  Preferences::setString(QStringLiteral("theme_mode"), QStringLiteral("light"));
  ASSERT_TRUE(Preferences::flush());
  const QByteArray before = settingsFile();
  QWidget window;
  int quits = 0;
  const auto quit = [&quits] { ++quits; };
  EXPECT_TRUE(unsaved_settings_guard::mayCloseNow(&window, quit)) << "nothing waits";

  disk.fill();
  Preferences::setString(QStringLiteral("theme_mode"), QStringLiteral("dark"));
  EXPECT_FALSE(unsaved_settings_guard::mayCloseNow(&window, quit));
  choose(window, QStringLiteral(u"البقاء في التطبيق"));
  EXPECT_TRUE(eventually([&] { return openQuestion(window) == nullptr; }));
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(Preferences::getString(QStringLiteral("theme_mode")), QStringLiteral("dark"));

  EXPECT_FALSE(unsaved_settings_guard::mayCloseNow(&window, quit));
  choose(window, QStringLiteral(u"إعادة المحاولة"));
  ASSERT_TRUE(eventually([&] { return openQuestion(window) != nullptr; }));
  EXPECT_TRUE(openQuestion(window)->text().startsWith(QStringLiteral(u"ما زال الحفظ متعذراً.")));
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(settingsFile(), before);

  disk.makeRoom();
  choose(window, QStringLiteral(u"إعادة المحاولة"));
  EXPECT_TRUE(eventually([&] { return quits == 1; }));
  EXPECT_TRUE(settingsFile().contains("\"dark\""));

  disk.fill();
  Preferences::setString(QStringLiteral("theme_mode"), QStringLiteral("system"));
  const QByteArray saved = settingsFile();
  EXPECT_FALSE(unsaved_settings_guard::mayCloseNow(&window, quit));
  choose(window, QStringLiteral(u"الخروج دون حفظها"));
  EXPECT_TRUE(eventually([&] { return quits == 2; }));
  EXPECT_EQ(settingsFile(), saved);

  disk.makeRoom();
  Preferences::resetForTesting();
  Clock::setTimeScaleForTesting(1);
}
