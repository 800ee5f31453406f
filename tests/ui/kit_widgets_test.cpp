// The kit's typed widgets take their colours from the theme's roles and follow a switch between
// light and dark; clearing a layout a screen rebuilds leaves nothing of the old rows behind; a
// wrapping label's kept heights follow what sizes its text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "platform/core/brand_colors.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/error_line.h"
#include "platform/ui/ink_swatch.h"
#include "platform/ui/readable_accent.h"
#include "platform/ui/clear_layout.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/reading_direction.h"
#include "platform/ui/scroll_column.h"
#include "platform/ui/status_chip.h"
#include "platform/ui/styled_label.h"
#include "platform/ui/text_role.h"
#include "platform/ui/wrapping_label.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "ui/theme_modes.h"

namespace {
class KitWidgetsTest : public PlatformTest {
 protected:
  void TearDown() override { AppTheme::apply(*qApp, false); }
};

QColor textColorOf(QLabel *label) {
  label->ensurePolished();
  return label->palette().color(QPalette::WindowText);
}

// The colour filling most of a widget's middle row: its background as painted.
QRgb fillOf(QWidget *widget) {
  const QImage picture = widget->grab().toImage();
  return picture.pixel(2, picture.height() / 2);
}
}  // namespace

TEST_F(KitWidgetsTest, ChipsAndCaptionsFollowASwitch) {
  AppTheme::apply(*qApp, false);
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *primary = new StatusChip(
      QStringLiteral("Grade 4"), [](const ThemeColors &c) { return c.primary; }, &window);
  QLabel *small = captionLabel(QStringLiteral("two minutes ago"), &window, true, CaptionRole::small);
  QLabel *secondary = captionLabel(QStringLiteral("a hint"), &window);
  column->addWidget(primary);
  column->addWidget(small);
  column->addWidget(secondary);
  checkInEveryMode(window, [&](const ThemeColors &c, bool) {
    EXPECT_EQ(primary->color(), c.primary);
    EXPECT_EQ(textColorOf(primary).rgb(), readableAccent(c, c.primary).rgb());
    EXPECT_GE(contrastRatio(textColorOf(primary), c.surface), kTextContrast);
    EXPECT_EQ(textColorOf(small).rgb(), c.caption.rgb());
    EXPECT_EQ(small->font().pixelSize(), 12);
    EXPECT_EQ(textColorOf(secondary).rgb(), c.onSurfaceVariant.rgb());
  });
  // A filled chip shows its role's colour behind the text colour it was given.
  auto *filled = new StatusChip(QStringLiteral("Pro"), QColor(BrandColors::amber), &window);
  filled->setFilled([](const ThemeColors &) { return QColor(BrandColors::deepNavy); });
  column->addWidget(filled);
  filled->show();
  EXPECT_TRUE(eventually([&] { return filled->isVisible() && filled->width() > 4; }));
  EXPECT_EQ(textColorOf(filled).rgb(), QColor(BrandColors::deepNavy).rgb());
  EXPECT_EQ(fillOf(filled), QColor(BrandColors::amber).rgb());
}

// A chip's drawn icon stands on the side its text starts from, in either direction, with room of
// its own: the text neither runs under it nor into the gap after it.
TEST_F(KitWidgetsTest, AChipsIconStandsBeforeItsTextInEitherDirection) {
  AppTheme::apply(*qApp, false);
  for (const Qt::LayoutDirection direction : {Qt::RightToLeft, Qt::LeftToRight}) {
    SCOPED_TRACE(direction == Qt::RightToLeft ? "right to left" : "left to right");
    QWidget window;
    window.setLayoutDirection(direction);
    auto *row = new QHBoxLayout(&window);
    const QString text = QStringLiteral(u"على هذا الجهاز");
    auto *plain = new StatusChip(text, QColor(BrandColors::amber), &window, 11);
    auto *marked = new StatusChip(text, QColor(BrandColors::amber), &window, 11);
    marked->setFilled([](const ThemeColors &) { return QColor(BrandColors::deepNavy); });
    marked->setIcon(QStringLiteral("save"));
    row->addWidget(plain);
    row->addWidget(marked);
    window.show();
    ASSERT_TRUE(eventually([&] { return marked->isVisible() && marked->width() > 20; }));
    const int icon = 11 + 2;
    EXPECT_EQ(marked->sizeHint().width() - plain->sizeHint().width(), icon + 4);
    const QImage picture = marked->grab().toImage();
    const QRgb fill = QColor(BrandColors::amber).rgb();
    const int w = picture.width();
    const auto column = [&](int x) {  // x counted from the leading edge
      return direction == Qt::RightToLeft ? w - 1 - x : x;
    };
    const auto inked = [&](int from, int to) {
      for (int x = from; x < to; ++x) {
        for (int y = 3; y < picture.height() - 3; ++y) {
          if (picture.pixel(column(x), y) != fill) return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(inked(8, 8 + icon)) << "the icon is drawn";
    EXPECT_FALSE(inked(8 + icon, 8 + icon + 3)) << "nothing in the gap after it";
  }
}

// A chip holding a name pasted at length stays a short line: its text is cut at the end with an
// ellipsis and kept whole in the tooltip; a short text is shown whole with no tooltip.
TEST_F(KitWidgetsTest, AChipCutsALongTextAndKeepsItWholeInItsTooltip) {
  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  auto *row = new QHBoxLayout(&window);
  const QString longName = QStringLiteral(u"مجموعة الثالث الإعدادي ").repeated(2000);
  auto *cut = new StatusChip(longName, QColor(BrandColors::amber), &window);
  auto *whole = new StatusChip(QStringLiteral(u"مسدد"), QColor(BrandColors::amber), &window);
  row->addWidget(cut);
  row->addWidget(whole);
  row->addStretch();
  window.resize(900, 80);
  window.show();
  ASSERT_TRUE(eventually([&] { return cut->isVisible() && cut->width() > 20; }));
  EXPECT_LE(cut->width(), 320);
  cut->grab();
  whole->grab();
  EXPECT_FALSE(cut->toolTip().isEmpty());
  EXPECT_LT(cut->toolTip().size(), longName.size()) << "the tooltip itself stays bounded";
  EXPECT_TRUE(whole->toolTip().isEmpty());
  EXPECT_EQ(cut->text(), longName) << "the chip keeps what it was given";
}

// A button filled with the theme's primary writes on it in the primary's own text colour: in the
// dark theme the primary is light, and the brand's white text on it could not be read.
TEST_F(KitWidgetsTest, AButtonFilledWithThePrimaryKeepsItsTextLegible) {
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    const ThemeColors c = AppTheme::colors(dark);
    SCOPED_TRACE(dark ? "dark" : "light");
    QPushButton onPrimary(QStringLiteral("School track"));
    applyAccentLook(&onPrimary, c.primary, AccentLook::filled);
    onPrimary.ensurePolished();
    EXPECT_EQ(onPrimary.palette().color(QPalette::ButtonText).rgb(), c.onPrimary.rgb());
    QPushButton onAccent(QStringLiteral("Groups track"));
    applyAccentLook(&onAccent, QColor(BrandColors::deepNavy), AccentLook::filled);
    onAccent.ensurePolished();
    // A deep accent is white-on-navy in light; in dark its fill is lifted and takes the text that
    // reads on it.
    const AccentLookColors look = accentLookColors(c, QColor(BrandColors::deepNavy), AccentLook::filled);
    EXPECT_EQ(onAccent.palette().color(QPalette::ButtonText).rgb(), look.text.rgb());
    if (!dark) EXPECT_EQ(look.text.rgb(), c.onBrand.rgb());
    EXPECT_GE(contrastRatio(look.text, look.fill), kTextContrast);
  }
}

namespace {
// The leftmost column of a widget's picture that differs from its fill: where its text begins.
int firstInkColumn(QWidget *widget) {
  const QImage picture = widget->grab().toImage();
  const QRgb fill = picture.pixel(1, 1);
  for (int x = 0; x < picture.width(); ++x)
    for (int y = 0; y < picture.height(); ++y)
      if (picture.pixel(x, y) != fill) return x;
  return picture.width();
}
}  // namespace

TEST_F(KitWidgetsTest, FlatButtonsFollowASwitchAndKeepTheLooksAddedToThem) {
  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(&window);
  QPushButton *plain = flatButton(QStringLiteral("Open"), &window);
  QPushButton *name = flatButton(QStringLiteral("Ahmed"), &window);
  setTextOnReadingSide(name);
  setTextRole(name, TextRole::label);
  for (QPushButton *button : {plain, name}) {
    button->setFixedWidth(320);
    column->addWidget(button);
  }
  checkInEveryMode(window, [&](const ThemeColors &c, bool) {
    for (QPushButton *button : {plain, name}) {
      button->ensurePolished();
      EXPECT_EQ(button->palette().color(QPalette::ButtonText).rgb(), c.primary.rgb());
    }
    // The name's emphasis and its place on the reading side survive the switch.
    EXPECT_EQ(name->font().weight(), QFont::ExtraBold);
    EXPECT_GT(firstInkColumn(name), name->width() / 2);
    EXPECT_LT(firstInkColumn(plain), plain->width() / 2);
  });
}

// A right-to-left button with an icon shows its text beside the icon in the middle, with or
// without a shadow under it, and whatever look it has; none starts at the far left.
TEST_F(KitWidgetsTest, AnIconButtonKeepsItsTextBesideTheIconRightToLeft) {
  AppTheme::apply(*qApp, false);
  QWidget window;
  window.setLayoutDirection(Qt::RightToLeft);
  auto *column = new QVBoxLayout(&window);
  QPixmap square(18, 18);
  square.fill(Qt::red);
  const auto make = [&](bool shadow, bool accent) {
    auto *button = new QPushButton(QIcon(square), QStringLiteral(u"إنشاء كود واجب"), &window);
    if (accent) applyAccentLook(button, QColor(BrandColors::deepNavy), AccentLook::filled);
    if (shadow) button->setGraphicsEffect(new QGraphicsDropShadowEffect(button));
    button->setFixedWidth(600);
    column->addWidget(button);
    return button;
  };
  const QList<QPushButton *> buttons{make(false, false), make(false, true), make(true, false), make(true, true)};
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The first column, from a tenth of the width on, where the middle band of the button differs
  // from its fill there: where its label begins (the rounded edge and the shadow lie before it).
  const auto labelStart = [](QWidget *button) {
    const QImage picture = button->grab().toImage();
    const int from = picture.width() / 10;
    const QRgb fill = picture.pixel(from, picture.height() / 2);
    for (int x = from; x < picture.width(); ++x)
      for (int y = picture.height() / 4; y < 3 * picture.height() / 4; ++y)
        if (picture.pixel(x, y) != fill) return x;
    return picture.width();
  };
  for (QPushButton *button : buttons) {
    const int ink = labelStart(button);
    EXPECT_GT(ink, button->width() / 4) << "text starts at " << ink;
    EXPECT_LT(ink, button->width() / 2);
  }
}

TEST_F(KitWidgetsTest, PageBarTakesTheThemesColourUnlessGivenOne) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *bar = new PageAppBar(QStringLiteral("Title"), &window, PageAppBar::Back::none);
  column->addWidget(bar);
  window.resize(320, 80);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    EXPECT_EQ(fillOf(bar), AppTheme::colors(dark).appBar.rgb()) << dark;
  }
  const QColor chosen(0xFF7C3AED);
  bar->setFill(chosen);
  EXPECT_EQ(fillOf(bar), chosen.rgb());
  AppTheme::apply(*qApp, false);
  EXPECT_EQ(fillOf(bar), chosen.rgb());
  bar->setFill(QColor());
  EXPECT_EQ(fillOf(bar), AppTheme::colors(false).appBar.rgb());
  EXPECT_EQ(bar->findChild<QWidget *>(QStringLiteral("backButton")), nullptr);
}

TEST_F(KitWidgetsTest, ClearingALayoutTakesNestedRowsAndKeepsWhatIsAskedFor) {
  QWidget page;
  auto *column = new QVBoxLayout(&page);
  auto *kept = new QLabel(QStringLiteral("kept"), &page);
  auto *row = new QHBoxLayout;
  QPointer<QLabel> inRow = new QLabel(QStringLiteral("in a row"), &page);
  inRow->setObjectName(QStringLiteral("oldRow"));
  row->addWidget(inRow);
  column->addWidget(kept);
  column->addLayout(row);
  QPointer<QLabel> plain = new QLabel(QStringLiteral("plain"), &page);
  column->addWidget(plain);
  page.show();

  clearLayout(column, [kept](QWidget *w) { return w == kept; });
  EXPECT_EQ(column->count(), 0);
  // Gone from the page at once, so a look-up by name finds only what is built next.
  EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("oldRow")), nullptr);
  EXPECT_FALSE(inRow->isVisible());
  runQueuedWork();
  EXPECT_TRUE(inRow.isNull());
  EXPECT_TRUE(plain.isNull());
  EXPECT_EQ(kept->parentWidget(), &page);
  EXPECT_TRUE(kept->isVisible());
}

// A screen rebuilding its controls from a button at the foot of a scrolled page (a chip of the
// preparation studio, a drill's check) stays where it is: the focus the pressed button held is
// let go of, not handed to the page's first field, which the page would scroll back up to.
TEST_F(KitWidgetsTest, ARebuildFromAFocusedButtonKeepsTheScrolledPageWhereItIs) {
  QWidget window;
  auto *outer = new QVBoxLayout(&window);
  const ScrollColumn scroll = scrollColumn(&window, {});
  scroll.area->setFocusPolicy(Qt::NoFocus);  // the focus goes on past the area, to a field
  outer->addWidget(scroll.area);
  scroll.column->addWidget(new QLineEdit(&window));  // first in the focus chain, at the top
  for (int i = 0; i < 15; ++i) scroll.column->addWidget(new QLabel(QStringLiteral("row %1").arg(i)));
  auto *controls = new QVBoxLayout;
  scroll.column->addLayout(controls);
  for (int i = 15; i < 30; ++i) scroll.column->addWidget(new QLabel(QStringLiteral("row %1").arg(i)));
  std::function<void()> rebuild = [&] {
    clearLayout(controls);
    auto *chip = new QPushButton(QStringLiteral("chip"));
    chip->setObjectName(QStringLiteral("chip"));
    QObject::connect(chip, &QPushButton::clicked, chip, [&] { rebuild(); });
    controls->addWidget(chip);
  };
  rebuild();
  window.resize(300, 240);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QScrollBar *bar = scroll.area->verticalScrollBar();
  ASSERT_TRUE(eventually([&] { return bar->maximum() > 200; }));
  // The chip in the middle of the view, well down the page.
  bar->setValue(window.findChild<QPushButton *>(QStringLiteral("chip"))->y() - 100);
  const int scrolled = bar->value();
  ASSERT_GT(scrolled, 100);
  for (int press = 0; press < 2; ++press) {
    auto *chip = window.findChild<QPushButton *>(QStringLiteral("chip"));
    chip->setFocus();
    QTest::mouseClick(chip, Qt::LeftButton);
    runQueuedWork();
    EXPECT_EQ(bar->value(), scrolled) << "press " << press;
  }
}

// The heights a wrapping label keeps per width are those of a plain label for the same text,
// font, style sheet and margins, after each of them changes.
TEST_F(KitWidgetsTest, AWrappingLabelsKeptHeightsFollowWhatSizesItsText) {
  WrappingLabel kept;
  QLabel plain;
  for (QLabel *label : {static_cast<QLabel *>(&kept), &plain}) label->setWordWrap(true);
  const auto sameAsPlain = [&](const char *step) {
    for (const int width : {60, 140, 60, 300}) {
      EXPECT_EQ(kept.heightForWidth(width), plain.heightForWidth(width)) << step << " at " << width;
    }
  };
  const auto both = [&](const std::function<void(QLabel &)> &change) {
    change(kept);
    change(plain);
  };
  both([](QLabel &l) { l.setText(QStringLiteral("short")); });
  sameAsPlain("short text");
  both([](QLabel &l) {
    l.setText(QStringLiteral("a far longer text that has to wrap over several lines at a narrow width"));
  });
  sameAsPlain("long text");
  both([](QLabel &l) {
    QFont font = l.font();
    font.setPixelSize(30);
    l.setFont(font);
  });
  sameAsPlain("larger font");
  both([](QLabel &l) { l.setStyleSheet(QStringLiteral("font-size: 9px;")); });
  sameAsPlain("style sheet");
  both([](QLabel &l) { l.setContentsMargins(20, 0, 20, 0); });
  sameAsPlain("margins");
  both([](QLabel &l) { l.setIndent(40); });
  sameAsPlain("indent");
  EXPECT_GT(kept.heightForWidth(60), kept.heightForWidth(300));
}

// A left-to-right part of the Arabic window (a file dialog's folder path) writes its text from
// the left, in its own direction: "/tmp/a" not "tmp/a/" at the right.
TEST_F(KitWidgetsTest, ALeftToRightPartOfTheArabicWindowWritesFromTheLeft) {
  AppTheme::apply(*qApp, false);
  QApplication::setLayoutDirection(Qt::RightToLeft);
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *path = new QComboBox(&window);
  path->addItem(QStringLiteral("/tmp/a"));
  path->setFixedWidth(320);
  path->setLayoutDirection(Qt::LeftToRight);
  column->addWidget(path);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QImage picture = path->grab().toImage();
  const QRgb field = picture.pixel(path->width() / 2, path->height() / 2);
  int firstInk = picture.width();
  for (int x = 4; x < picture.width() / 2 && firstInk == picture.width(); ++x)
    for (int y = picture.height() / 2 - 6; y < picture.height() / 2 + 6; ++y)
      if (picture.pixel(x, y) != field) firstInk = x;
  QApplication::setLayoutDirection(Qt::LeftToRight);
  EXPECT_LT(firstInk, 40);
}

// A calendar anywhere in the app writes its days as the app does (Western digits, Arabic month
// names, the week from Saturday) and marks Egypt's weekend, Friday and Saturday, in the mode's
// danger colour.
TEST(CalendarLook, ACalendarWritesWesternDigitsAndMarksFridayAndSaturday) {
  AppTheme::apply(*qApp, false);
  QCalendarWidget calendar;
  calendar.ensurePolished();
  EXPECT_EQ(calendar.locale().toString(12), QStringLiteral("12"));
  EXPECT_EQ(calendar.locale().monthName(1), QStringLiteral(u"يناير"));
  EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Saturday);
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    const ThemeColors c = AppTheme::current();
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day) {
      const bool weekend = day == Qt::Friday || day == Qt::Saturday;
      EXPECT_EQ(calendar.weekdayTextFormat(Qt::DayOfWeek(day)).foreground().color(), weekend ? c.danger : c.onSurface)
          << day << (dark ? " dark" : " light");
    }
  }
  AppTheme::apply(*qApp, false);
}

// One direction rule for what points along the line: forward points to the line's end and back
// to its start, whichever way the line runs; a label puts the mark at the side it points to; a
// slider's first value stands at the reading start even after it was turned round by hand.
TEST(ReadingDirection, MarksPointByWhatTheyMeanAndTheLayoutGivesTheSide) {
  const struct {
    Heading heading;
    Qt::LayoutDirection direction;
    const char *chevron, *arrow;
  } cases[] = {
      {Heading::forward, Qt::RightToLeft, "chevron_left", "arrow_left"},
      {Heading::back, Qt::RightToLeft, "chevron_right", "arrow_right"},
      {Heading::forward, Qt::LeftToRight, "chevron_right", "arrow_right"},
      {Heading::back, Qt::LeftToRight, "chevron_left", "arrow_left"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(chevronIconName(c.heading, c.direction), QLatin1String(c.chevron));
    EXPECT_EQ(arrowIconName(c.heading, c.direction), QLatin1String(c.arrow));
  }
  // "التالية ‹" reads with its mark at the far (left) end of an Arabic line, "› السابقة" at the start.
  EXPECT_TRUE(withChevron(QStringLiteral(u"التالية"), Heading::forward, Qt::RightToLeft)
                  .endsWith(chevronText(Heading::forward, Qt::RightToLeft)));
  EXPECT_TRUE(withChevron(QStringLiteral(u"السابقة"), Heading::back, Qt::RightToLeft)
                  .startsWith(chevronText(Heading::back, Qt::RightToLeft)));

  struct Slider : QSlider {
    using QSlider::initStyleOption;
    using QSlider::QSlider;
  };
  QWidget page;
  page.setLayoutDirection(Qt::RightToLeft);
  auto *slider = new Slider(Qt::Horizontal, &page);
  slider->setRange(1, 10);
  slider->setValue(1);
  slider->setInvertedAppearance(true);
  slider->resize(200, 24);
  followReadingDirection(slider);
  QStyleOptionSlider option;
  slider->initStyleOption(&option);
  const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
  EXPECT_GT(handle.center().x(), slider->width() / 2) << "the first value at the right";
}

// A message line keeps its room while empty: the button under it does not move when a message
// of one line appears, and a long one wraps onto more lines.
TEST(ErrorLine, AMessageOfOneLineMovesNothingUnderIt) {
  QWidget form;
  form.resize(360, 200);
  auto *column = new QVBoxLayout(&form);
  auto *line = new ErrorLine(&form);
  column->addWidget(new QLineEdit(&form));
  column->addWidget(line);
  auto *button = new QPushButton(QStringLiteral(u"دخول"), &form);
  column->addWidget(button);
  column->addStretch(1);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QPoint before = button->pos();
  line->setMessage(QStringLiteral(u"كلمة المرور غير صحيحة"));
  settleUi();
  EXPECT_EQ(button->pos(), before);
  EXPECT_TRUE(line->saysSomething());
  line->setMessage(
      QString(400, QChar(u'ب')).replace(QRegularExpression(QStringLiteral("(.{20})")), QStringLiteral("\\1 ")));
  settleUi();
  EXPECT_GT(button->pos().y(), before.y()) << "a long message takes the lines it needs";
}

// The ink in use grows to its full size with a white ring round its own colour; the one given up
// shrinks back to a plain dot.
TEST(InkSwatch, TheInkInUseGrowsAndTakesAWhiteRing) {
  const QColor yellow(0xFF, 0xEB, 0x3B);
  InkSwatch swatch(yellow);
  EXPECT_EQ(swatch.shownSide(), InkSwatch::restingSide);
  swatch.setCurrent(true);
  ASSERT_TRUE(eventually([&] { return swatch.shownSide() == InkSwatch::currentSide; }));
  const QImage drawn = swatch.grab().toImage();
  const QPoint centre = drawn.rect().center();
  EXPECT_EQ(drawn.pixelColor(centre).rgb(), yellow.rgb());
  const QColor ring = drawn.pixelColor(centre + QPoint(InkSwatch::currentSide / 2 - 1, 0));
  EXPECT_GT(ring.lightness(), 240) << "the ring is white: " << ring.name().toStdString();
  swatch.setCurrent(false);
  ASSERT_TRUE(eventually([&] { return swatch.shownSide() == InkSwatch::restingSide; }));
}
