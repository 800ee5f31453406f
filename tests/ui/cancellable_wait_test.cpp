// A wait on slow outside work says what it waits for and how long it may take, ends at once
// when the user cancels (the late result is dropped), and gives the result when the work ends.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "platform/core/clock.h"
#include "platform/ui/cancellable_wait.h"
#include "platform/ui/snack_bar.h"
#include "support/coro.h"
#include "support/gate.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {

QCoro::Task<int> answerWhenOpen(Gate *gate, int answer) {
  if (!gate->open) co_await qCoro(gate, &Gate::opened);
  co_return answer;
}

class CancellableWaitTest : public PlatformTest {
 protected:
  void SetUp() override {
    window_.resize(600, 300);
    window_.show();
    SnackBar::setHost(&window_);
  }
  void TearDown() override { SnackBar::resetForTesting(); }
  QWidget window_;
  Gate gate_;
};

TEST_F(CancellableWaitTest, TheViewSaysWhatAndHowLongAndCancelEndsTheWaitAtOnce) {
  CancellableWait wait;
  QWidget *view = wait.newView(&window_);
  EXPECT_FALSE(view->isVisibleTo(&window_)) << "no wait, no row";
  auto waiting = awaitCancellable(&wait, QStringLiteral(u"جارٍ الصياغة..."), 28000, answerWhenOpen(&gate_, 7));
  ASSERT_TRUE(wait.isRunning());
  EXPECT_TRUE(view->isVisibleTo(&window_));
  EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("cancellableWaitStatus"))->text(),
            QStringLiteral(u"جارٍ الصياغة... قد يستغرق ذلك حتى 28 ثانية"));
  // A second request under the same wait starts nothing.
  auto second = awaitCancellable(&wait, QStringLiteral("x"), 1000, answerWhenOpen(&gate_, 8));
  ASSERT_TRUE(settles(second));
  EXPECT_EQ(runTask(std::move(second)), std::nullopt);

  view->findChild<QPushButton *>(QStringLiteral("cancellableWaitCancel"))->click();
  ASSERT_TRUE(settles(waiting));
  EXPECT_EQ(runTask(std::move(waiting)), std::nullopt);
  EXPECT_FALSE(wait.isRunning());
  EXPECT_FALSE(view->isVisibleTo(&window_));
  EXPECT_EQ(SnackBar::lastShown()->text, CancellableWait::cancelledMessage());

  // The work ends later: its result goes nowhere, and a new request runs.
  gate_.release();
  runQueuedWork();
  auto again = awaitCancellable(&wait, QStringLiteral("x"), 1000, answerWhenOpen(&gate_, 9));
  ASSERT_TRUE(settles(again));
  EXPECT_EQ(runTask(std::move(again)), 9);
  EXPECT_FALSE(wait.isRunning());
}

TEST_F(CancellableWaitTest, TheResultComesWhenTheWorkEndsAndNothingWhenTheWaitGoesAway) {
  auto wait = std::make_unique<CancellableWait>();
  auto done = awaitCancellable(wait.get(), QStringLiteral("x"), 1000, answerWhenOpen(&gate_, 3));
  gate_.release();
  ASSERT_TRUE(settles(done));
  EXPECT_EQ(runTask(std::move(done)), 3);

  Gate never;
  auto orphaned = awaitCancellable(wait.get(), QStringLiteral("x"), 1000, answerWhenOpen(&never, 4));
  wait.reset();  // the screen closed
  ASSERT_TRUE(settles(orphaned));
  EXPECT_EQ(runTask(std::move(orphaned)), std::nullopt);
  never.release();
  runQueuedWork();
}

}  // namespace
