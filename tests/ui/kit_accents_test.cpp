// The kit's accent widgets write a fixed accent so that it reads in both modes: the accent as it
// is in the light mode, lifted on the dark surface, and the text on a fill of it in the colour
// that reads there. They follow a switch, and restyling one again replaces its look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/checked_accent.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/note_label.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/tile_look.h"
#include "support/test_root.h"
#include "ui/theme_modes.h"

namespace {
class KitAccentsTest : public PlatformTest {
 protected:
  void SetUp() override { AppTheme::apply(*qApp, false); }
  void TearDown() override { AppTheme::apply(*qApp, false); }
};

QRgb pixelAt(QWidget *widget, int x, int y) { return widget->grab().toImage().pixel(x, y); }

// A drop-down that tells where its arrow is drawn.
class ArrowedCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;
  QRect arrowRect() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
  }
};

int followersOf(QWidget *widget) {
  int count = 0;
  for (QObject *child : widget->children())
    if (child->objectName().startsWith(QStringLiteral("themeFollower_"))) ++count;
  return count;
}
}  // namespace

TEST_F(KitAccentsTest, AnAccentKeepsItsHueAndMovesOnlyWhereItWouldNotReadAndFillsTakeTheTextThatReads) {
  const ThemeColors light = AppTheme::colors(false);
  const ThemeColors dark = AppTheme::colors(true);
  const QRgb accents[] = {BrandColors::navy,  ThemeAccents::deepTeal,   ThemeAccents::mint,   ThemeAccents::gold,
                          BrandColors::amber, BrandColors::darkPrimary, BrandColors::success, ThemeAccents::violet};
  for (const ThemeColors &c : {light, dark}) {
    for (const QRgb rgb : accents) {
      const QColor accent = QColor::fromRgba(rgb);
      SCOPED_TRACE(testing::Message() << accent.name().toStdString() << (c.dark ? " dark" : " light"));
      const QColor written = readableAccent(c, accent);
      EXPECT_GE(contrastRatio(written, c.surface), kTextContrast);
      EXPECT_GE(contrastRatio(written, c.background), kTextContrast);
      EXPECT_GE(contrastRatio(written, c.pill), kTextContrast) << "on an item's box";
      // Moving keeps the hue: a navy stays blue, a teal stays teal.
      if (written != accent) EXPECT_NEAR(written.hslHueF(), accent.hslHueF(), 0.02);
      const QColor fill = readableFill(c, accent);
      EXPECT_GE(contrastRatio(textOnAccent(c, fill), fill), kTextContrast);
    }
  }
  // What already reads stays as it is: the navy in the light mode, the pale amber in the dark one.
  EXPECT_EQ(readableAccent(light, QColor(BrandColors::navy)), QColor(BrandColors::navy));
  EXPECT_EQ(readableAccent(dark, QColor(BrandColors::paleAmber)), QColor(BrandColors::paleAmber));
  // White on a fill where it reads, the deep navy on a light one (mint, gold, amber).
  EXPECT_EQ(textOnAccent(light, QColor(BrandColors::navy)), light.onBrand);
  for (const QRgb rgb : {ThemeAccents::mint, ThemeAccents::gold, BrandColors::amber})
    EXPECT_EQ(textOnAccent(light, QColor(rgb)), QColor(BrandColors::deepNavy));
}

TEST_F(KitAccentsTest, BadgesNotesAndChipsFollowASwitch) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  const QColor navy(BrandColors::navy);
  auto *tinted = new IconBadge(40, &window);
  tinted->setAccent(navy);
  tinted->setMark(QStringLiteral("A"), 16, true);
  auto *filled = new IconBadge(40, &window);
  filled->setAccent(QColor(BrandColors::amber), IconBadge::Fill::filled);
  auto *note = new NoteLabel(QStringLiteral("Correct"), &window);
  note->setAccent([](const ThemeColors &c) { return c.success; }, true);
  auto *status = new NoteLabel(QStringLiteral("Not set up"), &window);
  status->setStatus(&StatusColors::warning);
  StatusChip *count = StatusChip::count(QStringLiteral("3"), &window);
  StatusChip *onFill = StatusChip::onFill(QStringLiteral("Unit 1"), &window);
  for (QWidget *w : std::initializer_list<QWidget *>{tinted, filled, note, status, count, onFill}) column->addWidget(w);
  checkInEveryMode(window, [&](const ThemeColors &c, bool dark) {
    EXPECT_EQ(tinted->fill(), withAlpha(navy, 0.12));
    EXPECT_EQ(tinted->markColor(), readableAccent(c, navy));
    EXPECT_EQ(filled->markColor(), QColor(BrandColors::deepNavy));
    EXPECT_EQ(pixelAt(filled, 20, 20), QColor(BrandColors::amber).rgb());
    EXPECT_EQ(note->fill(), withAlpha(c.success, dark ? 0.20 : 0.10));
    EXPECT_EQ(note->border(), withAlpha(c.success, 0.45));
    EXPECT_EQ(note->textColor(), c.onSurface);
    EXPECT_EQ(status->fill(), statusColors(dark).warning.container);
    EXPECT_EQ(status->textColor(), statusColors(dark).warning.onContainer);
    EXPECT_EQ(count->fillColor(), c.secondary);
    EXPECT_EQ(count->textColor(), c.onBrand);
    EXPECT_EQ(onFill->textColor(), c.onBrand);
  });
}

TEST_F(KitAccentsTest, RestylingATileOrAChipReplacesItsLookInsteadOfAddingOne) {
  QWidget window;
  auto *row = new QHBoxLayout(&window);
  auto *tile = new QPushButton(QStringLiteral("Option"), &window);
  auto *chip = new QPushButton(QStringLiteral("Paid"), &window);
  tile->setFixedSize(160, 60);
  row->addWidget(tile);
  row->addWidget(chip);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QColor teal(ThemeAccents::deepTeal);
  for (const bool picked : {true, false, true, false}) {
    applyTileLook(tile, picked, teal);
    setChipAccent(chip, teal);
  }
  EXPECT_EQ(followersOf(tile), 1);
  EXPECT_EQ(followersOf(chip), 1);
  // Let go, the tile is a card of the theme again, in either mode.
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    const ThemeColors c = AppTheme::colors(dark);
    EXPECT_EQ(pixelAt(tile, 80, 30), c.surface.rgb()) << dark;
  }
  applyTileLook(tile, true, teal);
  const ThemeColors dark = AppTheme::colors(true);
  // Picked, the frame is the accent lifted for the dark surface.
  EXPECT_EQ(pixelAt(tile, 80, 0), readableAccent(dark, teal).rgb());
  // Checked, the chip is a faint tint of the accent over the dark surface.
  chip->setChecked(true);
  const QImage picture = chip->grab().toImage();
  const QColor painted = picture.pixelColor(5, picture.height() / 2);
  const auto blend = [&](double under, double over) { return qRound(under * 0.78 + over * 0.22); };
  EXPECT_NEAR(painted.red(), blend(dark.surface.red(), teal.red()), 2);
  EXPECT_NEAR(painted.green(), blend(dark.surface.green(), teal.green()), 2);
  EXPECT_NEAR(painted.blue(), blend(dark.surface.blue(), teal.blue()), 2);
}

TEST_F(KitAccentsTest, ASurfaceIsFilledAndLinedOnItsEdgeOnly) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  column->setContentsMargins(0, 0, 0, 0);
  auto *bar = new QWidget(&window);
  bar->setFixedSize(200, 40);
  auto *label = new QLabel(QStringLiteral("Saved"), bar);
  styleSurface(bar, {.fill = [](const ThemeColors &c) { return c.toolbar; },
                     .lines = Qt::TopEdge,
                     .text = [](const ThemeColors &c) { return c.primary; }});
  column->addWidget(bar);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    const ThemeColors c = AppTheme::colors(dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    EXPECT_EQ(pixelAt(bar, 100, 0), c.divider.rgb());
    EXPECT_EQ(pixelAt(bar, 100, 39), c.toolbar.rgb());
    label->ensurePolished();
    EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(), c.primary.rgb());
  }
}

TEST_F(KitAccentsTest, AFilledDeepAccentAndADropDownArrowStayVisibleOnTheSurface) {
  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(&window);
  const QColor navy(BrandColors::navy);
  auto *button = new QPushButton(QStringLiteral("Go"), &window);
  button->setFixedSize(120, 40);
  applyAccentLook(button, navy, AccentLook::filled);
  auto *combo = new ArrowedCombo(&window);
  combo->addItems({QStringLiteral("Unit 1"), QStringLiteral("Unit 2")});
  combo->setFixedWidth(240);
  column->addWidget(button);
  column->addWidget(combo);
  checkInEveryMode(window, [&](const ThemeColors &c, bool) {
    // A navy fill would all but vanish on the dark surface: it takes the accent's lifted tone.
    EXPECT_EQ(pixelAt(button, 60, 20), accentLookColors(c, navy, AccentLook::filled).fill.rgb());
    if (c.dark) EXPECT_NE(accentLookColors(c, navy, AccentLook::filled).fill, navy);
    // The arrow is drawn bare on the field: the edges of its part are the field's own surface
    // (no bevelled box), and its middle holds the arrow.
    const QImage picture = combo->grab().toImage();
    const QRect arrow = combo->arrowRect();
    const int midY = arrow.center().y();
    for (const QPoint at : {QPoint(arrow.left(), midY), QPoint(arrow.right(), midY)})
      EXPECT_EQ(picture.pixel(at), c.surface.rgb()) << at.x() << "," << at.y();
    bool drawn = false;
    for (int x = arrow.left(); x <= arrow.right() && !drawn; ++x)
      drawn = picture.pixelColor(x, midY) != c.surface &&
              qAbs(picture.pixelColor(x, midY).lightness() - c.onSurfaceVariant.lightness()) < 40;
    EXPECT_TRUE(drawn);
  });
}
