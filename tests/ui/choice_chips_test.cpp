/*
 * Checks a row of choice chips: what is selected, what is reported, and how the row is laid out
 * when space is short. The selection tests click chips or call setSelected and read both the state
 * and the selectionChanged signals caught by a spy. The layout tests show a right-to-left page,
 * wait until it is exposed and then compare chip rectangles, since geometry is settled only after
 * the layout has run. A row wraps by default; keepOnOneLine with sidewaysStrip makes it scroll
 * instead.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/choice_chips.h"
#include "platform/ui/sideways_strip.h"
#include "support/waits.h"

namespace {
// Three labels give the valid indices 0 to 2, so 3 is the first one out of range.
const QStringList kGrades{QStringLiteral(u"الرابع"), QStringLiteral(u"الخامس"), QStringLiteral(u"السادس")};

// The selection carried by the newest signal. The spy must have caught at least one, as last()
// needs a non-empty list.
QList<int> lastEmitted(const QSignalSpy &spy) { return spy.last().first().value<QList<int>>(); }
}  // namespace

TEST(ChoiceChips, SingleModeKeepsOneChoiceAndReportsUserClicks) {
  ChoiceChips chips(kGrades);
  QSignalSpy spy(&chips, &ChoiceChips::selectionChanged);
  QTest::mouseClick(chips.chip(1), Qt::LeftButton);
  QTest::mouseClick(chips.chip(2), Qt::LeftButton);
  EXPECT_EQ(chips.selected(), QList<int>{2});
  QTest::mouseClick(chips.chip(2), Qt::LeftButton);
  EXPECT_EQ(chips.selectedIndex(), 2) << "clicking the chosen chip keeps it chosen";
  // Three clicks, three signals: the click on the chip already chosen is reported too, though the
  // selection stays {2}.
  ASSERT_EQ(spy.size(), 3);
  EXPECT_EQ(lastEmitted(spy), QList<int>{2});
}

TEST(ChoiceChips, MultiModeTogglesEachChip) {
  ChoiceChips chips(kGrades, ChoiceChips::Mode::multi);
  QSignalSpy spy(&chips, &ChoiceChips::selectionChanged);
  QTest::mouseClick(chips.chip(2), Qt::LeftButton);
  QTest::mouseClick(chips.chip(0), Qt::LeftButton);
  // Chip 2 was clicked before chip 0, yet the list comes in index order, not click order.
  EXPECT_EQ(lastEmitted(spy), (QList<int>{0, 2}));
  QTest::mouseClick(chips.chip(2), Qt::LeftButton);
  EXPECT_EQ(lastEmitted(spy), QList<int>{0});
}

TEST(ChoiceChips, SettingTheSelectionFromCodeIsQuietAndChecked) {
  struct Case {
    ChoiceChips::Mode mode;
    QList<int> asked;
    QList<int> expected;
  };
  // Single mode keeps the first index asked for, so {2, 0} gives {2}. Multi mode sorts and drops
  // repeats, so {2, 0, 2} gives {0, 2}, and ignores indices outside the row, so {-1, 3, 1} gives
  // {1}.
  const Case cases[] = {
      {ChoiceChips::Mode::single, {1}, {1}},       {ChoiceChips::Mode::single, {2, 0}, {2}},
      {ChoiceChips::Mode::single, {}, {}},         {ChoiceChips::Mode::multi, {2, 0, 2}, {0, 2}},
      {ChoiceChips::Mode::multi, {-1, 3, 1}, {1}},
  };
  for (const Case &c : cases) {
    ChoiceChips chips(kGrades, c.mode);
    // Starting from a chosen chip makes the empty case mean something: code can clear a single
    // choice, which a click on the chosen chip does not do.
    chips.setSelected({0});
    // Attached after the first setSelected, so the count covers only the call under test.
    QSignalSpy spy(&chips, &ChoiceChips::selectionChanged);
    chips.setSelected(c.asked);
    EXPECT_EQ(chips.selected(), c.expected) << c.asked.size();
    EXPECT_EQ(spy.size(), 0);
  }
}

// A strip narrower than its chips takes more lines: every chip whole inside it, the first at
// the reading start of a right-to-left row.
TEST(ChoiceChips, ANarrowRowWrapsInsteadOfCuttingItsChips) {
  QWidget page;
  page.setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(&page);
  auto *chips = new ChoiceChips({QStringLiteral(u"الكل"), QStringLiteral(u"للمتابعين"), QStringLiteral(u"نصائح"),
                                 QStringLiteral(u"مذكرات"), QStringLiteral(u"أسئلة"), QStringLiteral(u"الصف الثالث")},
                                ChoiceChips::Mode::single, &page);
  column->addWidget(chips);
  // The stretch takes the spare height, so the chips get the height they need and no more.
  column->addStretch(1);
  page.resize(220, 300);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  int lowest = 0;
  for (int i = 0; i < chips->count(); ++i) {
    const QRect shown = chips->chip(i)->geometry();
    EXPECT_TRUE(chips->rect().contains(shown)) << i;
    // y grows downwards, so the largest top belongs to the last line; if it is greater than the
    // top of chip 0, the row has wrapped.
    lowest = std::max(lowest, shown.top());
  }
  EXPECT_GT(lowest, chips->chip(0)->geometry().top()) << "more than one line";
  // In a right-to-left row the reading start is the right half.
  EXPECT_GT(chips->chip(0)->geometry().center().x(), chips->width() / 2);
}

// A row beside a stretch (a filter row at the start of a bar) keeps its chips side by side while
// the bar has room for them, and wraps them only where it is narrower.
TEST(ChoiceChips, ARowBesideAStretchStaysOnOneLineWhileThereIsRoom) {
  // 600 pixels hold both chips beside the stretch, 90 do not. The same row is built anew for each
  // width.
  for (const int width : {600, 90}) {
    QWidget page;
    page.setLayoutDirection(Qt::RightToLeft);
    auto *row = new QHBoxLayout(&page);
    auto *chips =
        new ChoiceChips({QStringLiteral(u"الكل"), QStringLiteral(u"غير المقروءة")}, ChoiceChips::Mode::single, &page);
    row->addWidget(chips);
    row->addStretch(1);
    page.resize(width, 200);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    const bool oneLine = chips->chip(0)->geometry().top() == chips->chip(1)->geometry().top();
    EXPECT_EQ(oneLine, width == 600) << width;
    // Checked at both widths, so wrapping at 90 must also leave each chip whole inside the row.
    for (int i = 0; i < chips->count(); ++i) EXPECT_TRUE(chips->rect().contains(chips->chip(i)->geometry())) << i;
  }
}

// A row kept on one line in a sideways strip: nothing wraps, the strip is as tall as the row and
// its scroll bar, and scrolling reaches the last chip.
TEST(ChoiceChips, ARowInASidewaysStripScrollsToItsLastChip) {
  QWidget page;
  page.setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(&page);
  auto *chips =
      new ChoiceChips({QStringLiteral(u"كل الصفوف"), QStringLiteral(u"1 ابتدائي"), QStringLiteral(u"2 ابتدائي"),
                       QStringLiteral(u"3 ابتدائي"), QStringLiteral(u"4 ابتدائي"), QStringLiteral(u"1 إعدادي")},
                      ChoiceChips::Mode::single);
  chips->keepOnOneLine();
  QScrollArea *strip = sidewaysStrip(chips, &page);
  column->addWidget(strip);
  column->addStretch(1);
  page.resize(240, 300);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  const int top = chips->chip(0)->geometry().top();
  for (int i = 0; i < chips->count(); ++i) EXPECT_EQ(chips->chip(i)->geometry().top(), top) << i;
  EXPECT_GE(strip->height(), chips->sizeHint().height());
  EXPECT_GT(strip->horizontalScrollBar()->maximum(), 0);
  // Mapped to the viewport, because a chip's own geometry is relative to the row, which is wider
  // than what is in sight.
  const QRect first(chips->chip(0)->mapTo(strip->viewport(), QPoint()), chips->chip(0)->size());
  EXPECT_TRUE(strip->viewport()->rect().contains(first)) << "the first chip at the start, in sight";
  // The chip the edge crosses is not shown cut in two: none of it shows until it fits whole.
  settleUi();
  const QImage shown = page.grab().toImage();
  // A sample of the bare page, taken near the bottom below the strip. A pixel of another colour
  // inside a chip's rectangle counts as drawn.
  const QRgb ground = shown.pixel(2, page.height() - 3);
  int cut = 0;
  for (int i = 0; i < chips->count(); ++i) {
    const QRect at(chips->chip(i)->mapTo(strip->viewport(), QPoint()), chips->chip(i)->size());
    // Chips wholly out of sight or wholly in sight are passed over; what remains are those the
    // viewport's edge crosses.
    if (!at.intersects(strip->viewport()->rect()) || strip->viewport()->rect().contains(at)) continue;
    ++cut;
    const QRect inSight = at.intersected(strip->viewport()->rect());
    // The picture is of the page, so the visible slice of the chip is moved from viewport to page
    // coordinates.
    const QRect onPage(strip->viewport()->mapTo(&page, inSight.topLeft()), inSight.size());
    int drawn = 0;
    // right() and bottom() are the last pixels inside a QRect, hence the loops run up to and
    // including them.
    for (int x = onPage.left(); x <= onPage.right(); ++x)
      for (int y = onPage.top(); y <= onPage.bottom(); ++y) drawn += shown.pixel(x, y) != ground;
    EXPECT_EQ(drawn, 0) << "chip " << i << " shows cut at the edge";
  }
  // Guards the loop above: with no chip on the edge it would have compared nothing and still
  // passed.
  EXPECT_EQ(cut, 1) << "the strip is narrow enough for the edge to cross a chip";
  // In a right-to-left scroll area the value counts from the right, so 0 shows the first chip and
  // the maximum shows the last one at the left end.
  strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
  const QRect last(chips->chip(chips->count() - 1)->mapTo(strip->viewport(), QPoint()),
                   chips->chip(chips->count() - 1)->size());
  EXPECT_TRUE(strip->viewport()->rect().contains(last));
}
