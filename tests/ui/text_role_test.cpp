// The text roles give a widget the role's size and weight in the theme's family, inside a card
// that styles itself too, and keep them across a switch between light and dark; a card frame, a
// state chip, a coloured label and a danger button take their colours from the theme's roles
// and follow the switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/theme_accents.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/card_frame.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/text_role.h"
#include "support/test_root.h"
#include "ui/theme_modes.h"
#include "platform/ui/style_role.h"

namespace {
// The theme belongs to the one application object, so a mode left by one test would reach the
// next. Each test starts in light and puts light back, which matters where a test ends in dark, as
// the loop over the text roles does.
class TextRoleTest : public PlatformTest {
 protected:
  void SetUp() override { AppTheme::apply(*qApp, false); }
  void TearDown() override { AppTheme::apply(*qApp, false); }
};

// Qt applies a style sheet's font when the widget is polished; read before that, font() could
// still give the old one.
QFont fontOf(QWidget *widget) {
  widget->ensurePolished();
  return widget->font();
}

// The centre comes from the picture's own size, which counts device pixels, so it stays the middle
// on a scaled screen. It is meant for plain fills: text or an icon at the centre would be read
// instead.
QRgb middleOf(QWidget *widget) {
  const QImage picture = widget->grab().toImage();
  return picture.pixel(picture.width() / 2, picture.height() / 2);
}

// The expected sizes and weights are written out here rather than taken from textRoleLook, so
// changing a role's look means changing its row too.
const struct {
  TextRole role;
  int pixels;
  QFont::Weight weight;
} kScale[] = {
    {TextRole::display, 24, QFont::Black},  {TextRole::headline, 20, QFont::Black},
    {TextRole::title, 17, QFont::Black},    {TextRole::subtitle, 16, QFont::ExtraBold},
    {TextRole::reading, 18, QFont::Normal}, {TextRole::label, 14, QFont::ExtraBold},
    {TextRole::body, 14, QFont::Normal},    {TextRole::caption, 12, QFont::Normal},
    {TextRole::tag, 12, QFont::ExtraBold},
};
}  // namespace

TEST_F(TextRoleTest, EveryRoleKeepsItsSizeAndTheThemesFamilyAcrossASwitch) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  // One card that sets a style sheet of its own: the roles still reach the labels inside it.
  auto *card = new CardFrame(&window);
  auto *inCard = new QVBoxLayout(card);
  column->addWidget(card);
  QList<QLabel *> labels;
  // Labels are made in the table's order, so labels[i] is checked against kScale[i].
  for (const auto &entry : kScale) labels << textLabel(QStringLiteral("Unit 3"), entry.role, card);
  for (QLabel *label : labels) inCard->addWidget(label);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    for (int i = 0; i < labels.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "role " << i << (dark ? " dark" : " light"));
      const QFont font = fontOf(labels[i]);
      EXPECT_EQ(font.pixelSize(), kScale[i].pixels);
      EXPECT_EQ(font.weight(), kScale[i].weight);
      EXPECT_EQ(font.family(), AppTheme::fontFamily());
      // The polished font and the look reported for the role must give the same size, e.g. 24 for
      // display.
      EXPECT_EQ(textRoleLook(kScale[i].role).pixels, kScale[i].pixels);
    }
  }
}

TEST_F(TextRoleTest, ARoleGivenToAShownWidgetShowsAtOnce) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *button = new QPushButton(QStringLiteral("Save"), &window);
  column->addWidget(button);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The size before any role must differ from 20, or finding 20 after the headline role would
  // prove nothing.
  const int before = fontOf(button).pixelSize();
  setTextRole(button, TextRole::headline);
  EXPECT_NE(before, 20);
  EXPECT_EQ(fontOf(button).pixelSize(), 20);
  // A second role replaces the first: the size goes from 20 to 12 on the same shown button.
  setTextRole(button, TextRole::caption);
  EXPECT_EQ(fontOf(button).pixelSize(), 12);
}

TEST_F(TextRoleTest, CardAndStateChipTakeTheirColoursFromTheTheme) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *card = new CardFrame(&window);
  // The card is empty, so it needs a size of its own to leave its centre clear of the border.
  card->setMinimumSize(120, 60);
  auto *tinted = new CardFrame(&window);
  // The fill is a function of the theme's colours and so can give a new colour after a switch,
  // while the fixed border must stay teal in both modes.
  tinted->setFill([](const ThemeColors &c) { return c.warningContainer; });
  tinted->setBorder(CardFrame::fixed(QColor(ThemeAccents::teal)), 1.5);
  tinted->setMinimumSize(120, 60);
  // The chip gets a member pointer, not a colour, so the same state can be looked up in the light
  // or the dark set.
  StatusChip *chip = StatusChip::container(QStringLiteral("Step 1"), &StatusColors::info, &window);
  QLabel *note = textLabel(QStringLiteral("Saved"), TextRole::body, &window);
  setLabelColor(note, [](const ThemeColors &c) { return c.success; });
  auto *remove = new QToolButton(&window);
  setStyleRole(remove, StyleRole::dangerText);
  column->addWidget(card);
  column->addWidget(tinted);
  column->addWidget(chip);
  column->addWidget(note);
  column->addWidget(remove);
  checkInEveryMode(window, [&](const ThemeColors &c, bool dark) {
    EXPECT_EQ(middleOf(card), c.surface.rgb());
    EXPECT_EQ(middleOf(tinted), c.warningContainer.rgb());
    EXPECT_EQ(tinted->border(), QColor(ThemeAccents::teal));
    EXPECT_EQ(chip->color(), statusColors(dark).info.container);
    EXPECT_EQ(chip->textColor(), statusColors(dark).info.onContainer);
    // The label's colour is read from its palette, which the style sheet fills in on polishing, so
    // it is polished again after each switch.
    note->ensurePolished();
    EXPECT_EQ(note->palette().color(QPalette::WindowText).rgb(), c.success.rgb());
    remove->ensurePolished();
    EXPECT_EQ(remove->palette().color(QPalette::ButtonText).rgb(), c.danger.rgb());
  });
}

TEST_F(TextRoleTest, ADeepAccentChipStaysLegibleInDark) {
  StatusChip chip(QStringLiteral(u"معجم"), QColor(ThemeAccents::navy));
  AppTheme::apply(*qApp, false);
  // Navy already reads on the light surface, so it comes back unchanged; only dark needs another
  // shade.
  EXPECT_EQ(chip.textColor(), QColor(ThemeAccents::navy));
  AppTheme::apply(*qApp, true);
  const QColor dark = chip.textColor();
  EXPECT_GE(contrastRatio(dark, AppTheme::colors(true).surface), kTextContrast);
  // Hue runs from 0 to 1 round the colour circle, so 0.01 allows 3.6 degrees: the lightness may
  // move, the colour may not.
  EXPECT_NEAR(dark.hslHueF(), QColor(ThemeAccents::navy).hslHueF(), 0.01);
  // A mid accent moves as far as it takes to read in each mode, keeping its hue.
  StatusChip mid(QStringLiteral(u"سريع"), QColor(ThemeAccents::emerald));
  // Dark comes first because the theme is already dark here, so this chip is made in dark and then
  // switched to light.
  for (const bool isDark : {true, false}) {
    AppTheme::apply(*qApp, isDark);
    EXPECT_GE(contrastRatio(mid.textColor(), AppTheme::colors(isDark).surface), kTextContrast);
    EXPECT_NEAR(mid.textColor().hslHueF(), QColor(ThemeAccents::emerald).hslHueF(), 0.02);
  }
}
