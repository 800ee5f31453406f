// The kit's stars fill from where an Arabic reader starts and are picked by click or key; a
// selected tab shows its heavier title whole; a chip cuts a long name to its width and keeps the full name, bounded, as
// its tooltip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/chip_text.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/rating_stars.h"
#include "platform/ui/tab_accent.h"
#include "platform/ui/tooltip_text.h"
#include "support/test_root.h"

namespace {
class ReadingOrderTest : public PlatformTest {};

bool isGold(QRgb pixel) { return qAbs(qRed(pixel) - qRed(ThemeAccents::gold)) < 40 && qBlue(pixel) < 90; }
}  // namespace

TEST_F(ReadingOrderTest, StarsFillFromTheRightAndArePicked) {
  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  auto *row = new QHBoxLayout(&window);
  auto *stars = new RatingStars(5, &window);
  stars->setStarSize(24);
  stars->setFilled(2);
  row->addWidget(stars);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int i = 0; i + 1 < stars->count(); ++i) EXPECT_GT(stars->starRect(i).x(), stars->starRect(i + 1).x()) << i;

  const QImage picture = stars->grab().toImage();
  const auto centreOf = [&](int index) { return picture.pixel(stars->starRect(index).center()); };
  EXPECT_TRUE(isGold(centreOf(0)) && isGold(centreOf(1))) << "the two counted stars are the rightmost";
  EXPECT_FALSE(isGold(centreOf(2)) || isGold(centreOf(4))) << "the others are outlined only";

  QSignalSpy rated(stars, &RatingStars::rated);
  QTest::mouseClick(stars, Qt::LeftButton, {}, stars->starRect(3).center());
  EXPECT_EQ(rated.size(), 0) << "a rating that is only shown takes no click";
  stars->setPickable(true);
  QTest::mouseClick(stars, Qt::LeftButton, {}, stars->starRect(3).center());
  ASSERT_EQ(rated.size(), 1);
  EXPECT_EQ(rated.at(0).at(0).toInt(), 4);
  EXPECT_EQ(stars->filled(), 4);
  QTest::keyClick(stars, Qt::Key_Left);  // along the reading: one star more
  EXPECT_EQ(stars->filled(), 5);
  QTest::keyClick(stars, Qt::Key_Right);
  QTest::keyClick(stars, Qt::Key_Home);
  EXPECT_EQ(stars->filled(), 1) << "a picked rating keeps one star at least";
  stars->setFilled(9);
  EXPECT_EQ(stars->filled(), 5);
}

TEST_F(ReadingOrderTest, AChipCutsALongNameAndKeepsItAsItsTooltip) {
  QWidget window;
  auto *chip = new QPushButton(&window);
  applyAccentLook(chip, QColor(ThemeAccents::blue), AccentLook::neutral, {}, 16);
  setChipText(chip, QStringLiteral(u"ثالثة إعدادي أ"));
  EXPECT_TRUE(chip->text().contains(QStringLiteral(u"ثالثة إعدادي أ")));
  EXPECT_TRUE(chip->toolTip().isEmpty()) << "a name that fits needs no tooltip";

  // A name of 240 KB, as a pasted file once made one.
  const QString huge = QStringLiteral(u"مجموعة ") + QString(240 * 1024, QChar(u'م'));
  setChipText(chip, huge, 200);
  EXPECT_LE(chip->sizeHint().width(), 200 + 60) << "the chip stays about the width it is given";
  EXPECT_LT(chip->text().size(), 200) << "the chip shows a first part with an ellipsis";
  EXPECT_TRUE(chip->toolTip().startsWith(QStringLiteral(u"مجموعة ")));
  EXPECT_LT(chip->toolTip().size(), 400) << "the tooltip shows the name's first part";
  EXPECT_EQ(tooltipText(QStringLiteral("short")), QStringLiteral("short"));

  // A choice chip keeps a label that fits exactly; a package named at length is cut.
  ChoiceChips choices({QStringLiteral(u"حصة أونلاين (200 ج.م)"), huge}, ChoiceChips::Mode::single, &window);
  EXPECT_EQ(choices.chip(0)->text(), QStringLiteral(u"حصة أونلاين (200 ج.م)"));
  EXPECT_TRUE(choices.chip(0)->toolTip().isEmpty());
  EXPECT_LE(choices.chip(1)->sizeHint().width(), 420 + 60);
  EXPECT_TRUE(choices.chip(1)->toolTip().startsWith(QStringLiteral(u"مجموعة ")));
}

TEST_F(ReadingOrderTest, TheSelectedTabShowsItsHeavierTitleWhole) {
  QTabWidget tabs;
  tabs.setLayoutDirection(Qt::RightToLeft);
  tabs.setDocumentMode(true);
  for (const char16_t *title : {u"اختياري (6)", u"مفردات (12)", u"الامتحان التجريبي الشامل"})
    tabs.addTab(new QWidget, QString::fromUtf16(title));
  setSelectedTabAccent(&tabs, QColor(ThemeAccents::gold));
  tabs.resize(900, 200);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  QFont heavy = tabs.tabBar()->font();
  heavy.setWeight(QFont::Weight(800));
  for (const int selected : {0, 2}) {
    tabs.setCurrentIndex(selected);
    QApplication::processEvents();
    const int title = QFontMetrics(heavy).horizontalAdvance(tabs.tabText(selected));
    EXPECT_GE(tabs.tabBar()->tabRect(selected).width(), title + 16) << selected;
    EXPECT_LE(tabs.tabBar()->tabRect(0).right(), tabs.tabBar()->width()) << "the first tab starts inside the bar";
  }
}
