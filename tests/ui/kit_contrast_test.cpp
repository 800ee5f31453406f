// Every look of the kit reads in both modes: text at 4.5:1 against its own fill and against the
// surface and background it sits on, the edge of a control at 3:1, for every fixed accent, the
// brand's colours, the theme's text roles and the status colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "platform/core/brand_colors.h"
#include "platform/core/theme_accents.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/check_indicator.h"
#include "platform/ui/checked_accent.h"
#include "platform/ui/filled_button.h"
#include "platform/ui/gradient_card.h"
#include "platform/ui/icon_badge.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/status_colors.h"
#include "platform/ui/toggle_switch.h"
#include "support/test_root.h"

namespace {
class KitContrastTest : public PlatformTest {
 protected:
  void TearDown() override { AppTheme::apply(*qApp, false); }
};

constexpr QRgb kAccents[] = {
    ThemeAccents::navy,       ThemeAccents::blue,        ThemeAccents::skyBlue,       ThemeAccents::indigo,
    ThemeAccents::violet,     ThemeAccents::teal,        ThemeAccents::deepTeal,      ThemeAccents::seaTeal,
    ThemeAccents::orange,     ThemeAccents::deepAmber,   ThemeAccents::red,           ThemeAccents::brown,
    ThemeAccents::emerald,    ThemeAccents::darkEmerald, ThemeAccents::deepEmerald,   ThemeAccents::brightIndigo,
    ThemeAccents::softIndigo, ThemeAccents::amber,       ThemeAccents::darkAmber,     ThemeAccents::alertRed,
    ThemeAccents::rightGreen, ThemeAccents::coral,       ThemeAccents::slate,         ThemeAccents::stone,
    ThemeAccents::crimson,    ThemeAccents::deepBlue,    ThemeAccents::deepIndigo,    ThemeAccents::ink,
    ThemeAccents::graphite,   ThemeAccents::rose,        ThemeAccents::gold,          ThemeAccents::mint,
    ThemeAccents::lavender,   ThemeAccents::silver,      ThemeAccents::neutralGrey,   ThemeAccents::royalNavy,
    ThemeAccents::heroNavy,   ThemeAccents::nightIndigo, ThemeAccents::whatsAppGreen, ThemeAccents::googleBlue,
    BrandColors::amber,       BrandColors::darkPrimary,  BrandColors::success,        BrandColors::orange,
    BrandColors::paleAmber,   BrandColors::midNavy,
};

// The text against its fill where it lies on each ground the widget may sit on: the surface and
// the screen's background, and for an accent's look the pill's grey of an item's box too.
enum class Grounds { screen, boxes };
void expectTextReads(const QColor &text, const QColor &fill, const ThemeColors &c, double least = kTextContrast,
                     Grounds grounds = Grounds::screen) {
  QList<QColor> under{c.surface, c.background};
  if (grounds == Grounds::boxes) under << c.pill;
  for (const QColor &ground : under) {
    const QColor seen = composedOver(fill, ground);
    EXPECT_GE(contrastRatio(text, seen), least) << text.name().toStdString() << " on " << seen.name().toStdString();
  }
}

// A control's edge: its border, or its fill where the fill itself stands out.
void expectEdgeShows(const QColor &fill, const QColor &border, const ThemeColors &c) {
  const double fillEdge = fill.alpha() == 255 ? contrastRatio(fill, c.surface) : 1;
  EXPECT_GE(std::max(fillEdge, contrastRatio(composedOver(border, c.surface), c.surface)), kEdgeContrast)
      << "fill " << fill.name().toStdString() << " border " << border.name().toStdString();
}
}  // namespace

TEST_F(KitContrastTest, EveryAccentLookAndCheckedChipReadsInBothModes) {
  for (const bool dark : {false, true}) {
    const ThemeColors c = AppTheme::colors(dark);
    for (const QRgb rgb : kAccents) {
      const QColor accent = QColor::fromRgba(rgb);
      SCOPED_TRACE(testing::Message() << accent.name().toStdString() << (dark ? " dark" : " light"));
      for (const AccentLook look :
           {AccentLook::filled, AccentLook::tinted, AccentLook::outlined, AccentLook::neutral, AccentLook::text}) {
        SCOPED_TRACE(testing::Message() << "look " << static_cast<int>(look));
        const AccentLookColors k = accentLookColors(c, accent, look);
        expectTextReads(k.text, k.fill, c, kTextContrast, Grounds::boxes);
        if (look != AccentLook::text) expectEdgeShows(k.fill, k.border, c);
      }
      for (const ChipLook look : {ChipLook::tinted, ChipLook::filled, ChipLook::swatch}) {
        SCOPED_TRACE(testing::Message() << "chip " << static_cast<int>(look));
        const CheckedChipColors k = checkedChipColors(c, accent, look);
        expectTextReads(k.text, k.fill, c, kTextContrast, Grounds::boxes);
        expectEdgeShows(k.fill, k.border, c);
      }
      // Unchecked, a swatch is written in its colour on the theme's chip.
      expectTextReads(readableAccent(c, accent), c.surface, c, kTextContrast, Grounds::boxes);
    }
  }
}

TEST_F(KitContrastTest, BadgesAndStatusChipsReadInBothModes) {
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    const ThemeColors c = AppTheme::current();
    for (const QRgb rgb : kAccents) {
      const QColor accent = QColor::fromRgba(rgb);
      SCOPED_TRACE(testing::Message() << accent.name().toStdString() << (dark ? " dark" : " light"));
      IconBadge tinted(40);
      tinted.setAccent(accent, IconBadge::Fill::tinted, kTintUnderText);
      expectTextReads(tinted.markColor(), tinted.fill(), c);
      IconBadge filled(40);
      filled.setAccent(accent, IconBadge::Fill::filled);
      expectTextReads(filled.markColor(), filled.fill(), c);
      StatusChip tint(QStringLiteral("Unit 1"), accent);
      tint.setTint(kTintUnderText);
      expectTextReads(tint.textColor(), tint.fillColor(), c, kTextContrast, Grounds::boxes);
      std::unique_ptr<StatusChip> solid(StatusChip::filledAccent(QStringLiteral("Unit 1"), accent, nullptr));
      expectTextReads(solid->textColor(), solid->fillColor(), c);
    }
    std::unique_ptr<StatusChip> count(StatusChip::count(QStringLiteral("3"), nullptr));
    expectTextReads(count->textColor(), count->fillColor(), c);
  }
}

TEST_F(KitContrastTest, TheThemesTextRolesReadOnWhatTheySitOn) {
  for (const bool dark : {false, true}) {
    const ThemeColors c = AppTheme::colors(dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    // Text on the screen's surface and background.
    for (const QColor &text : {c.onSurface, c.onSurfaceVariant, c.caption, c.danger, c.primary, c.success, c.warning}) {
      expectTextReads(text, Qt::transparent, c);
    }
    // The failure banner: the danger colour on its faint fill.
    expectTextReads(c.danger, withAlpha(c.danger, 0.08), c);
    // Text on a fill of its own.
    const struct {
      QColor text;
      QColor fill;
    } fills[] = {
        {c.onPrimary, c.primary},
        {c.onBrand, c.brand},
        {c.onBrandVariant, c.brand},
        {Qt::white, c.appBar},
        {c.onBrandVariant, c.appBar},
        {Qt::white, c.secondary},                      // the danger button
        {Qt::white, fillUnder(Qt::white, c.success)},  // the success button
        {c.onPill, c.pill},
        {c.onTonal, c.tonal},
        {c.onQuiet, c.quiet},
        {c.onSuccessContainer, c.successContainer},
        {c.onSidebarVariant, c.sidebar},
        {Qt::white, composedOver(withAlpha(c.onBrand, 0.3), c.appBar)},  // a button on a bar, hovered
        {c.primary, composedOver(c.selectionTint, c.surface)},           // a checked chip
    };
    for (const auto &pair : fills) expectTextReads(pair.text, pair.fill, c);
    // A disabled button still says what it would do.
    expectTextReads(c.onSurfaceVariant, c.disabledFill, c);
    // The edges of fields, chips and outlined prompts are found on every ground.
    for (const QColor &ground : {c.surface, c.background})
      EXPECT_GE(contrastRatio(c.controlEdge, ground), kEdgeContrast);
    const StatusColors status = statusColors(dark);
    for (const StatusRole &role : {status.success, status.warning, status.error, status.info, status.teal})
      expectTextReads(role.onContainer, role.container, c);
  }
}

TEST_F(KitContrastTest, AFilledButtonShowsTheColoursItIsMeasuredBy) {
  QPushButton button(QStringLiteral("Save"));
  button.resize(120, 40);
  applyAccentLook(&button, QColor(ThemeAccents::violet), AccentLook::filled);
  button.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    const AccentLookColors k = accentLookColors(AppTheme::current(), QColor(ThemeAccents::violet), AccentLook::filled);
    EXPECT_EQ(button.grab().toImage().pixel(8, 20), k.fill.rgb());
    EXPECT_GE(contrastRatio(k.text, k.fill), kTextContrast);
    // Disabled, it takes the fill its quiet text is measured on.
    button.setEnabled(false);
    EXPECT_EQ(button.grab().toImage().pixel(8, 20), AppTheme::current().disabledFill.rgb());
    button.setEnabled(true);
  }
}

// The widget palette every native control draws with: plain, alternate and selected rows, the
// text of a disabled control, buttons and tooltips.
TEST_F(KitContrastTest, ThePalettesRowsSelectionAndDisabledTextReadInBothModes) {
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    const QPalette p = qApp->palette();
    const struct {
      QPalette::ColorGroup group;
      QPalette::ColorRole text, ground;
    } pairs[] = {
        {QPalette::Active, QPalette::Text, QPalette::Base},
        {QPalette::Active, QPalette::Text, QPalette::AlternateBase},
        {QPalette::Active, QPalette::WindowText, QPalette::Window},
        {QPalette::Active, QPalette::HighlightedText, QPalette::Highlight},
        {QPalette::Active, QPalette::ButtonText, QPalette::Button},
        {QPalette::Active, QPalette::ToolTipText, QPalette::ToolTipBase},
        {QPalette::Active, QPalette::PlaceholderText, QPalette::Base},
        {QPalette::Disabled, QPalette::Text, QPalette::Base},
        {QPalette::Disabled, QPalette::WindowText, QPalette::Window},
        {QPalette::Disabled, QPalette::ButtonText, QPalette::Button},
    };
    for (const auto &pair : pairs) {
      EXPECT_GE(contrastRatio(p.color(pair.group, pair.text), p.color(pair.group, pair.ground)), kTextContrast)
          << pair.group << " " << pair.text << " on " << pair.ground;
    }
  }
}

// A field's hint, as the app's style sheet leaves it, reads on the field in both modes.
TEST_F(KitContrastTest, AFieldsPlaceholderReadsOnTheField) {
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    QLineEdit line;
    line.setPlaceholderText(QStringLiteral("Hint"));
    QPlainTextEdit lines;
    lines.setPlaceholderText(QStringLiteral("Hint"));
    for (QWidget *field : {static_cast<QWidget *>(&line), static_cast<QWidget *>(&lines)}) {
      field->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(field));
      const QPalette p = field->palette();
      const QColor base = p.color(QPalette::Base);
      EXPECT_GE(contrastRatio(composedOver(p.color(QPalette::PlaceholderText), base), base), kTextContrast)
          << (dark ? "dark " : "light ") << p.color(QPalette::PlaceholderText).name(QColor::HexArgb).toStdString();
    }
  }
}

// Check boxes, radio buttons and switches in every state: the edge of an empty box and the track
// of a switch are found on the surface, a tick or a dot on its fill, a knob on its track.
TEST_F(KitContrastTest, CheckBoxesRadioButtonsAndSwitchesShowInEveryState) {
  for (const bool dark : {false, true}) {
    const ThemeColors c = AppTheme::colors(dark);
    for (const QColor &accent : {QColor(), QColor(ThemeAccents::emerald), QColor(BrandColors::navy)}) {
      for (const bool enabled : {true, false}) {
        SCOPED_TRACE(testing::Message() << (dark ? "dark " : "light ") << accent.name().toStdString()
                                        << (enabled ? " enabled" : " disabled"));
        for (const CheckState state : {CheckState::unchecked, CheckState::partial, CheckState::checked}) {
          const CheckIndicatorColors k = checkIndicatorColors(c, state, enabled, accent);
          expectEdgeShows(k.fill, k.edge, c);
          if (state != CheckState::unchecked)
            EXPECT_GE(contrastRatio(k.mark, composedOver(k.fill, c.surface)), kEdgeContrast);
        }
        for (const bool on : {false, true}) {
          const SwitchColors k = ToggleSwitch::colors(c, on, enabled, accent);
          expectEdgeShows(k.track, k.trackEdge, c);
          EXPECT_GE(contrastRatio(k.knob, composedOver(k.track, c.surface)), kEdgeContrast);
        }
      }
    }
  }
}

// A fill under a text whose colour is fixed (a bar's white title, a game's white answer, a
// banner) is deepened or lightened until the text reads, for every accent; a button so filled
// reads the same disabled.
TEST_F(KitContrastTest, AFillUnderAFixedTextIsMadeToRead) {
  for (const QRgb rgb : kAccents) {
    const QColor accent = QColor::fromRgba(rgb);
    SCOPED_TRACE(accent.name().toStdString());
    EXPECT_GE(contrastRatio(Qt::white, fillUnder(Qt::white, accent)), kTextContrast);
    EXPECT_GE(contrastRatio(QColor(BrandColors::deepNavy), fillUnder(QColor(BrandColors::deepNavy), accent)),
              kTextContrast);
  }
  QPushButton answer(QStringLiteral("Correct"));
  answer.resize(140, 40);
  setButtonFill(&answer, QColor(ThemeAccents::rightGreen), Qt::white);
  answer.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&answer));
  EXPECT_GE(contrastRatio(Qt::white, QColor(answer.grab().toImage().pixel(6, 20))), kTextContrast);
}

// A gradient card in any catalogue's colours keeps its text readable on every stop, white or
// dark.
TEST_F(KitContrastTest, AGradientCardsStopsCarryItsText) {
  for (const QColor &text : {QColor(Qt::white), QColor(BrandColors::deepNavy)}) {
    for (const QRgb rgb : kAccents) {
      GradientCard card({GradientCard::fixed(QColor::fromRgba(rgb)), GradientCard::fixed(QColor(ThemeAccents::gold))},
                        GradientCard::From::topLeft);
      card.setTextColor(GradientCard::fixed(text));
      for (const QColor &stop : card.stopColors())
        EXPECT_GE(contrastRatio(text, stop), kTextContrast)
            << text.name().toStdString() << " on " << stop.name().toStdString();
    }
  }
}

// A veiled pill over a page of paper white (the reader's page number over the page's text).
TEST_F(KitContrastTest, AVeiledPillReadsOverPaperWhite) {
  for (const bool dark : {false, true}) {
    const ThemeColors c = AppTheme::colors(dark);
    const AccentLookColors k = accentLookColors(c, QColor(Qt::white), AccentLook::veil);
    EXPECT_GE(contrastRatio(k.text, composedOver(k.fill, Qt::white)), kTextContrast) << (dark ? "dark" : "light");
  }
}
