/*
 * Checks how a bottom sheet opens over a window, closes and hands back its result.
 * BottomSheet::show puts the content in an overlay and returns a task; the task ends with the
 * value passed to BottomSheet::finish, or with nothing when the sheet is dismissed, its window
 * dies or the value has another type. Each test starts the task, acts on the sheet, waits with
 * settles and only then reads the result with runTask. The geometry tests check the area the
 * overlay covers and the height its panel gives the content.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/bottom_sheet_overlay.h"
#include "platform/ui/overlay_host.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {
// A shown window with a sheet content holding one button that finishes with "done".
class BottomSheetTest : public PlatformTest {
 protected:
  void SetUp() override {
    Clock::setTimeScaleForTesting(0.01);
    window_ = std::make_unique<QWidget>();
    window_->resize(800, 600);
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    // Made without a parent, because BottomSheet::show takes ownership of it, even when it cannot
    // show it. Once the sheet is gone, content_ and button_ point at deleted widgets.
    content_ = new QWidget;
    auto *layout = new QVBoxLayout(content_);
    button_ = new QPushButton(QStringLiteral(u"تم"), content_);
    layout->addWidget(button_);
    // The button hands itself to finish, which shows that a sheet can be closed from a widget
    // inside its content. The lambda keeps its own copy of the pointer.
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [b = button_] { BottomSheet::finish(b, QStringLiteral("done")); });
  }

  // Looked up afresh at each call, so it gives null once the sheet is deleted. It needs a live
  // window_ and must not be called after the window is reset.
  BottomSheetOverlay *overlay() const { return window_->findChild<BottomSheetOverlay *>(); }

  std::unique_ptr<QWidget> window_;
  QWidget *content_ = nullptr;
  QPushButton *button_ = nullptr;
};
}  // namespace

TEST_F(BottomSheetTest, ResolvesWithTheValueTheContentFinishesWith) {
  auto task = BottomSheet::show<QString>(window_.get(), content_);
  // No event loop has run since show, so the overlay has to exist as soon as the task is returned.
  ASSERT_NE(overlay(), nullptr);
  EXPECT_EQ(overlay()->geometry(), window_->rect()) << "the backdrop covers the window";
  // The panel slides up to the bottom edge.
  ASSERT_TRUE(eventually([&] { return content_->mapTo(window_.get(), QPoint(0, content_->height())).y() < 600; }));
  QTest::mouseClick(button_, Qt::LeftButton);
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), std::optional<QString>(QStringLiteral("done")));
  // Polled, because the overlay may outlive the result for a moment.
  EXPECT_TRUE(eventually([&] { return overlay() == nullptr; })) << "the sheet is deleted after closing";
}

TEST_F(BottomSheetTest, EscapeDismissesTheSheetAndNotTheWindowShortcut) {
  int backPresses = 0;
  // A window-wide shortcut on the same key: without the sheet taking Escape first, it would fire
  // and count a press.
  auto *back = new QShortcut(QKeySequence(Qt::Key_Escape), window_.get());
  QObject::connect(back, &QShortcut::activated, [&] { ++backPresses; });
  auto task = BottomSheet::show<QString>(window_.get(), content_);
  QTest::keyClick(button_, Qt::Key_Escape);
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
  EXPECT_EQ(backPresses, 0);
}

TEST_F(BottomSheetTest, ClickOutsideThePanelDismissesAndInsideDoesNot) {
  auto task = BottomSheet::show<QString>(window_.get(), content_);
  // The click below is aimed from the content's position, so the panel has to be at rest first.
  settleUi();
  // The event goes straight to the overlay, not to the content, so the overlay must tell from the
  // position alone that the point lies on the panel.
  QTest::mouseClick(overlay(), Qt::LeftButton, {}, content_->mapTo(overlay(), QPoint(2, 2)));
  EXPECT_NE(overlay(), nullptr) << "a click on the panel keeps it open";
  // Halfway across the 800 pixel window and 10 pixels from its top, on the backdrop above the
  // panel.
  QTest::mouseClick(overlay(), Qt::LeftButton, {}, QPoint(400, 10));
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

TEST_F(BottomSheetTest, ResolvesEmptyWhenTheWindowDiesOrThereIsNone) {
  auto task = BottomSheet::show<QString>(window_.get(), content_);
  // The overlay is a child of the window and dies with it, without finish or dismiss being called;
  // the waiting task must still end.
  window_.reset();
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);

  QPointer<QWidget> orphan = new QWidget;
  EXPECT_EQ(runTask(BottomSheet::show<int>(nullptr, orphan)), std::nullopt);
  EXPECT_TRUE(orphan.isNull()) << "the content is owned even when it cannot be shown";
}

TEST_F(BottomSheetTest, AValueOfAnotherTypeCountsAsNoResult) {
  // The button finishes with a string while the task waits for an int, so the value is dropped
  // rather than converted.
  auto task = BottomSheet::show<int>(window_.get(), content_);
  QTest::mouseClick(button_, Qt::LeftButton);
  ASSERT_TRUE(settles(task));
  EXPECT_EQ(runTask(std::move(task)), std::nullopt);
}

TEST_F(BottomSheetTest, CoversOnlyTheMarkedAreaAndFollowsItsSize) {
  auto *area = new QWidget(window_.get());
  area->setGeometry(0, 48, 800, 552);  // below a title bar
  area->show();
  OverlayHost::mark(area);
  // The opener sits inside the marked area, and the sheet is looked for under that area, not under
  // the window.
  auto *opener = new QWidget(area);
  auto task = BottomSheet::show<QString>(opener, content_);
  auto *sheet = area->findChild<BottomSheetOverlay *>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->geometry(), area->rect());
  // A visible widget gets its resize event at once, so the sheet is compared right away, without
  // waiting.
  area->resize(600, 400);
  EXPECT_EQ(sheet->geometry(), area->rect());
  BottomSheet::dismiss(content_);
  ASSERT_TRUE(settles(task));
}

// Content that sets its own minimum height is given all of it, even when its layout answers a
// smaller height for the width (wrapped text does), so nothing has to be scrolled into view.
TEST_F(BottomSheetTest, ThePanelHoldsTheContentsOwnMinimumHeight) {
  auto *label = new QLabel(QStringLiteral(u"دفتر كلماتي"), content_);
  // Wrapping makes the label's height depend on its width, which the layout passes on to the
  // content; the check two steps below makes sure of it.
  label->setWordWrap(true);
  content_->layout()->addWidget(label);
  content_->setMinimumHeight(220);
  ASSERT_TRUE(content_->hasHeightForWidth());
  auto task = BottomSheet::show<QString>(window_.get(), content_);
  auto *scroll = window_->findChild<QScrollArea *>(QStringLiteral("bottomSheetScroll"));
  ASSERT_NE(scroll, nullptr);
  // The sheet has finished sliding once the content's bottom is at or above 600, the window's
  // height. Measured earlier, it would still be partly below the edge.
  ASSERT_TRUE(eventually([&] { return content_->mapTo(window_.get(), QPoint(0, content_->height())).y() <= 600; }));
  EXPECT_GE(scroll->viewport()->height(), 220);
  EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
  BottomSheet::dismiss(content_);
  ASSERT_TRUE(settles(task));
}
