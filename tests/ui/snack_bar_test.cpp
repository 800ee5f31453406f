#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "platform/core/clock.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/navigator.h"
#include "platform/ui/preference_notice_bar.h"
#include "platform/ui/snack_bar.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {
class SnackBarTest : public PlatformTest {
 protected:
  void SetUp() override {
    Clock::setTimeScaleForTesting(0.01);
    window_.resize(900, 600);
    window_.show();
    SnackBar::setHost(&window_);
  }
  void TearDown() override { SnackBar::resetForTesting(); }

  static QString shownText() {
    QWidget *bar = SnackBar::current();
    return bar ? bar->findChild<QLabel *>(QStringLiteral("snackBarText"))->text() : QString();
  }

  QWidget window_;
};
}  // namespace

TEST_F(SnackBarTest, FloatsAtTheBottomCentreAndHidesAfterItsDuration) {
  SnackBar::show(QStringLiteral(u"تم الحفظ"), SnackBarKind::success, SnackBar::shortDurationMs);
  QWidget *bar = SnackBar::current();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->parentWidget(), &window_);
  EXPECT_EQ(bar->width(), 440);
  EXPECT_EQ(bar->x(), (900 - 440) / 2);
  EXPECT_GT(bar->y() + bar->height(), 600 - 40);
  EXPECT_LT(bar->y() + bar->height(), 600);
  EXPECT_EQ(shownText(), QStringLiteral(u"تم الحفظ"));
  const auto last = SnackBar::lastShown();
  ASSERT_TRUE(last.has_value());
  EXPECT_EQ(last->kind, SnackBarKind::success);
  EXPECT_EQ(last->durationMs, 2000);
  SnackBar::show(QStringLiteral("x"), SnackBarKind::info, 0);
  EXPECT_EQ(SnackBar::lastShown()->durationMs, SnackBar::defaultDurationMs) << "a bar always ends";
  EXPECT_TRUE(eventually([] { return SnackBar::current() == nullptr; }));
}

TEST_F(SnackBarTest, ANewMessageReplacesTheShownOne) {
  SnackBar::show(QStringLiteral("first"));
  SnackBar::show(QStringLiteral("second"), SnackBarKind::error);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(window_.findChildren<QLabel *>(QStringLiteral("snackBarText")).size(), 1);
  EXPECT_EQ(shownText(), QStringLiteral("second"));
}

// A bar with an action leaves after its time like any other ("saved" with "open the file"),
// unless it is shown to wait for the user.
TEST_F(SnackBarTest, ABarWithAnActionLeavesAfterItsTimeUnlessItWaits) {
  int undone = 0;
  SnackBar::show(QStringLiteral(u"تم حفظ الملف"), SnackBarKind::success, 100, QStringLiteral(u"فتح الملف"),
                 [&] { ++undone; });
  ASSERT_NE(SnackBar::current(), nullptr);
  EXPECT_TRUE(eventually([] { return SnackBar::current() == nullptr; })) << "gone after its duration";
  EXPECT_EQ(undone, 0);

  SnackBar::show(QStringLiteral(u"حُذف"), SnackBarKind::info, SnackBar::untilDismissed, QStringLiteral(u"تراجع"),
                 [&] { ++undone; });
  EXPECT_EQ(SnackBar::lastShown()->durationMs, SnackBar::defaultDurationMs);
  EXPECT_TRUE(SnackBar::lastShown()->staysUntilDismissed);
  runTimersDueWithin(Clock::scaled(2 * SnackBar::defaultDurationMs));
  ASSERT_NE(SnackBar::current(), nullptr) << "a waiting bar is kept past its duration";
  QTest::mouseClick(SnackBar::current()->findChild<QPushButton *>(QStringLiteral("snackBarAction")), Qt::LeftButton);
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(SnackBar::current(), nullptr);

  SnackBar::show(QStringLiteral(u"حُذف"), SnackBarKind::info, SnackBar::untilDismissed, QStringLiteral(u"تراجع"),
                 [&] { ++undone; });
  QTest::mouseClick(SnackBar::current()->findChild<QToolButton *>(QStringLiteral("snackBarClose")), Qt::LeftButton);
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(SnackBar::current(), nullptr);

  SnackBar::show(QStringLiteral("x"), SnackBarKind::info, SnackBar::untilDismissed);
  EXPECT_FALSE(SnackBar::lastShown()->staysUntilDismissed) << "nothing to close it with";
  EXPECT_TRUE(eventually([] { return SnackBar::current() == nullptr; }));
}

// A bar with an action belongs to the page it was shown on: going to another page closes it,
// waiting or timed, while a bar without an action runs out on its own.
TEST_F(SnackBarTest, ABarWithAnActionClosesWhenThePageChanges) {
  Navigator navigator(&window_);
  navigator.push(new QWidget);
  SnackBar::show(QStringLiteral(u"تم حفظ الملف"), SnackBarKind::info, SnackBar::untilDismissed,
                 QStringLiteral(u"فتح المجلد"), [] {});
  ASSERT_NE(SnackBar::current(), nullptr);
  navigator.push(new QWidget);
  EXPECT_EQ(SnackBar::current(), nullptr);

  SnackBar::show(QStringLiteral(u"تم حفظ الملف"), SnackBarKind::success, SnackBar::defaultDurationMs,
                 QStringLiteral(u"فتح الملف"), [] {});
  navigator.pop();
  EXPECT_EQ(SnackBar::current(), nullptr) << "a timed bar with an action too";

  navigator.push(new QWidget);
  SnackBar::show(QStringLiteral(u"تم النسخ"));
  navigator.pop();
  EXPECT_EQ(shownText(), QStringLiteral(u"تم النسخ"));

  SnackBar::show(QStringLiteral(u"تم حفظ الملف"), SnackBarKind::info, SnackBar::untilDismissed,
                 QStringLiteral(u"فتح المجلد"), [] {});
  navigator.pop();
  EXPECT_NE(SnackBar::current(), nullptr) << "no page change at the root";
}

// A sheet over the page is as a new page: a bar whose action belongs to the page under it
// goes instead of lying over the sheet's rows; a plain message stays.
TEST_F(SnackBarTest, ABarWithAnActionClosesWhenASheetOpens) {
  SnackBar::show(QStringLiteral(u"تم تحضير جميع الطلاب"), SnackBarKind::success, 10000, QStringLiteral(u"تراجع"),
                 [] {});
  ASSERT_NE(SnackBar::current(), nullptr);
  auto sheet = BottomSheet::show<bool>(&window_, new QLabel(QStringLiteral(u"تقرير ولي الأمر")));
  EXPECT_EQ(SnackBar::current(), nullptr);
  SnackBar::show(QStringLiteral(u"تم النسخ"));
  auto another = BottomSheet::show<bool>(&window_, new QLabel(QStringLiteral(u"ورقة أخرى")));
  EXPECT_EQ(shownText(), QStringLiteral(u"تم النسخ"));
  qDeleteAll(window_.findChildren<BottomSheetOverlay *>());
  EXPECT_TRUE(settles(sheet) && settles(another));
}

TEST_F(SnackBarTest, AnActionMayShowTheNextMessage) {
  SnackBar::show(QStringLiteral("a"), SnackBarKind::info, 4000, QStringLiteral("go"),
                 [] { SnackBar::show(QStringLiteral("b")); });
  QTest::mouseClick(SnackBar::current()->findChild<QPushButton *>(QStringLiteral("snackBarAction")), Qt::LeftButton);
  EXPECT_EQ(shownText(), QStringLiteral("b"));
}

TEST_F(SnackBarTest, NarrowWindowsAndMissingHostsAreHandled) {
  window_.resize(300, 400);
  SnackBar::show(QStringLiteral("narrow"));
  EXPECT_EQ(SnackBar::current()->width(), 300 - 32);

  window_.resize(900, 400);
  EXPECT_EQ(SnackBar::current()->width(), 440) << "follows the host's size";

  SnackBar::resetForTesting();
  auto gone = std::make_unique<QWidget>();
  SnackBar::setHost(gone.get());
  gone.reset();
  // The host died: the bar falls back to the active window, if any, and is recorded either way.
  SnackBar::show(QStringLiteral(u"بلا نافذة"));
  EXPECT_EQ(SnackBar::lastShown()->text, QStringLiteral(u"بلا نافذة"));
}

TEST_F(SnackBarTest, TheStoresNoticesThatComeTogetherShareOneBar) {
  preference_notice_bar::show(QStringLiteral("timetable kept aside"));
  preference_notice_bar::show(QStringLiteral("assignments kept aside"));
  preference_notice_bar::show(QStringLiteral("timetable kept aside"));
  EXPECT_EQ(shownText(), QStringLiteral("timetable kept aside\nassignments kept aside"));
  // Once the bar is gone, or another message took its place, the next notice starts a bar of its own.
  ASSERT_TRUE(eventually([] { return SnackBar::current() == nullptr; }));
  preference_notice_bar::show(QStringLiteral("ledger kept aside"));
  EXPECT_EQ(shownText(), QStringLiteral("ledger kept aside"));
  SnackBar::show(QStringLiteral("saved"));
  preference_notice_bar::show(QStringLiteral("wordbook kept aside"));
  EXPECT_EQ(shownText(), QStringLiteral("wordbook kept aside"));
  // A problem that is over (the changes a failed save kept are saved) is a bar of its own, in the
  // colours of a success, and the next problem does not join it.
  preference_notice_bar::showResolved(QStringLiteral("changes saved"));
  EXPECT_EQ(shownText(), QStringLiteral("changes saved"));
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::success);
  preference_notice_bar::show(QStringLiteral("disk full"));
  EXPECT_EQ(shownText(), QStringLiteral("disk full"));
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
}
