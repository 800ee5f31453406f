// The tour pager and its dots: a page change slides and grows over a short animation, and
// always ends with one page shown in place and the current dot at full width, however quickly
// the pages are turned.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "platform/ui/page_dots.h"
#include "platform/ui/sliding_pages.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {
class SlidingPagesTest : public PlatformTest {};

struct Pager {
  QWidget window;
  SlidingPages *pages = new SlidingPages(&window);
  PageDots *dots = new PageDots(3, {.dot = 6, .current = 18, .gap = 6}, &window);

  Pager() {
    auto *column = new QVBoxLayout(&window);
    column->addWidget(pages);
    column->addWidget(dots);
    for (const char *name : {"one", "two", "three"}) pages->addWidget(new QLabel(QString::fromLatin1(name)));
    window.resize(400, 300);
  }

  void turnTo(int index) {
    pages->slideTo(index);
    dots->setCurrent(index);
  }

  // One page shown, filling the stack, and the dots at rest on it.
  bool restsOn(int index) const {
    for (int i = 0; i < pages->count(); ++i) {
      QWidget *page = pages->widget(i);
      if (page->isVisible() != (i == index)) return false;
      if (page->geometry() != pages->contentsRect()) return false;
    }
    return pages->currentIndex() == index && dots->dotWidth(index) == 18 && dots->dotWidth(index == 0 ? 1 : 0) == 6;
  }
};
}  // namespace

TEST_F(SlidingPagesTest, ATurnSlidesToItsPageAndAQuickSecondTurnEndsOnTheLastOne) {
  Pager pager;
  pager.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pager.window));

  pager.turnTo(1);
  EXPECT_EQ(pager.pages->targetIndex(), 1);
  EXPECT_EQ(pager.pages->currentIndex(), 0) << "the old page stays the stack's until the slide ends";
  EXPECT_TRUE(pager.pages->widget(1)->isVisible());
  EXPECT_TRUE(eventually([&] { return pager.restsOn(1); }));

  // A turn back and on again before the first slide has ended.
  pager.turnTo(0);
  pager.turnTo(2);
  EXPECT_EQ(pager.pages->targetIndex(), 2);
  EXPECT_TRUE(eventually([&] { return pager.restsOn(2); }));
  EXPECT_EQ(pager.dots->sizeHint(), QSize(18 + 2 * 12, 6));
}

TEST_F(SlidingPagesTest, AHiddenPagerTurnsAtOnce) {
  Pager pager;
  pager.turnTo(2);
  EXPECT_EQ(pager.pages->currentIndex(), 2);
  EXPECT_EQ(pager.dots->dotWidth(2), 18);
  EXPECT_EQ(pager.dots->dotWidth(0), 6);
}

// Dragging across a page turns it the way a pager's pages follow the finger (in a right-to-left
// window a drag rightwards brings the next page); a short or an upright drag turns nothing, a
// press a page's button takes stays the button's, and a drag past either end springs back.
TEST_F(SlidingPagesTest, ADragAcrossThePagesTurnsThemAndTheEndsSpringBack) {
  Pager pager;
  pager.window.setLayoutDirection(Qt::RightToLeft);
  QList<int> asked;
  pager.pages->setSwipeHandler([&](int index) {
    asked << index;
    pager.turnTo(index);
  });
  auto *button = new QPushButton(QStringLiteral("press"));
  pager.pages->addWidget(button);
  pager.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&pager.window));
  const auto drag = [&](QPoint by) {
    QWidget *page = pager.pages->currentWidget();
    const QPoint from = page->rect().center();
    QTest::mousePress(page, Qt::LeftButton, {}, from);
    QTest::mouseRelease(page, Qt::LeftButton, {}, from + by);
  };
  const int across = SlidingPages::kSwipePx + 10;

  drag({across, 0});
  EXPECT_EQ(asked, QList<int>{1});
  EXPECT_TRUE(eventually([&] { return pager.restsOn(1); }));
  drag({SlidingPages::kSwipePx / 2, 0});
  drag({across, across * 2});
  EXPECT_EQ(asked, QList<int>{1}) << "a short or an upright drag turns nothing";
  drag({-across, 0});
  EXPECT_EQ(asked, (QList<int>{1, 0}));
  EXPECT_TRUE(eventually([&] { return pager.restsOn(0); }));

  drag({-across, 0});  // before the first page: it gives and springs back
  EXPECT_EQ(asked, (QList<int>{1, 0}));
  const auto *spring = pager.pages->findChild<QPropertyAnimation *>();
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->targetObject(), pager.pages->widget(0));
  EXPECT_TRUE(eventually([&] { return pager.restsOn(0); }));

  QSignalSpy pressed(button, &QPushButton::clicked);
  pager.pages->setCurrentIndex(3);
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(pressed.count(), 1);
  EXPECT_EQ(asked, (QList<int>{1, 0}));
}
