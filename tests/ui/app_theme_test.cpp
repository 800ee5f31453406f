/*
 * Checks the application's theme: the light and dark palettes, the restyling of a dialog already
 * on screen, the fonts with and without a bundle, the callbacks on a mode switch and the shadow
 * under cards. AppTheme::apply works on the one QApplication of the process, so the mode is state
 * that the tests share, and the asset root that the font tests move is shared too. TearDown puts
 * both back so that the next test starts in the light mode. Colours are compared either in the
 * ThemeColors struct or in a grabbed picture of a widget.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>
#include <QStandardPaths>
#include <QTest>

#include "platform/core/asset_bundle.h"
#include "platform/ui/app_fonts.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/card_elevation.h"
#include "support/test_root.h"
#include "platform/ui/style_role.h"

namespace {
class AppThemeTest : public PlatformTest {
 protected:
  // The asset root goes back before the theme is applied, so the light theme is not set up against
  // the folder a font test pointed at.
  void TearDown() override {
    AssetBundle::resetForTesting();
    AppTheme::apply(*qApp, false);
  }
};

// The point is in pixels of the grabbed image, which match the widget's own coordinates only at a
// device pixel ratio of 1.
QRgb pixelAt(QWidget &widget, QPoint at) { return widget.grab().toImage().pixel(at); }

// The first TrueType file in the system's font folders, to stand in for a bundled font.
QString anyInstalledFontFile() {
  for (const QString &folder : QStandardPaths::standardLocations(QStandardPaths::FontsLocation)) {
    QDirIterator it(folder, {QStringLiteral("*.ttf")}, QDir::Files, QDirIterator::Subdirectories);
    if (it.hasNext()) return it.next();
  }
  // Empty when no folder holds a .ttf file; the caller then skips its test instead of failing it.
  return {};
}
}  // namespace

TEST_F(AppThemeTest, PalettesCarryTheBrandColours) {
  struct Case {
    bool dark;
    QRgb primary, background, appBar;
  };
  for (const Case &c :
       {Case{false, 0xFF0B2C59, 0xFFF4F6FA, 0xFF0B2C59}, Case{true, 0xFF8AB4F8, 0xFF0F172A, 0xFF0F172A}}) {
    const ThemeColors colors = AppTheme::colors(c.dark);
    EXPECT_EQ(colors.primary.rgba(), c.primary) << c.dark;
    EXPECT_EQ(colors.background.rgba(), c.background) << c.dark;
    EXPECT_EQ(colors.appBar.rgba(), c.appBar) << c.dark;
    EXPECT_EQ(colors.secondary.rgba(), 0xFFD71920u) << c.dark;
    // 0.14 * 255 is 35.7, so the expected alpha is 36 in both modes.
    EXPECT_EQ(colors.selectionTint.alpha(), qRound(0.14 * 255)) << c.dark;
  }
}

TEST_F(AppThemeTest, ApplyingAgainRestylesOpenWidgets) {
  QDialog open;
  open.resize(120, 80);
  // Shown before the switch, so the pixels below prove that a widget already open is restyled, not
  // just one polished later.
  open.show();
  AppTheme::apply(*qApp, true);
  EXPECT_TRUE(AppTheme::isDark());
  // A dialog stands on its own ground, the surface, apart from the page behind it.
  EXPECT_EQ(pixelAt(open, {5, 5}), 0xFF1E293Bu);
  AppTheme::apply(*qApp, false);
  EXPECT_FALSE(AppTheme::isDark());
  EXPECT_EQ(pixelAt(open, {5, 5}), 0xFFFFFFFFu);
  EXPECT_EQ(QApplication::layoutDirection(), Qt::RightToLeft);
}

TEST_F(AppThemeTest, TextUsesFixedPixelSizesAndAnInstalledFamilyWithoutTheBundleFonts) {
  AssetBundle::setRootForTesting(root_->path());  // no fonts folder at all
  AppTheme::apply(*qApp, false);
  const QFont font = QApplication::font();
  EXPECT_EQ(font.pixelSize(), AppTheme::baseFontPixels);
  EXPECT_TRUE(QFontDatabase::families().contains(AppTheme::fontFamily(), Qt::CaseInsensitive));
}

TEST_F(AppThemeTest, BundleFontsAreRegisteredAndBrokenFilesSkipped) {
  const QString source = anyInstalledFontFile();
  if (source.isEmpty()) GTEST_SKIP() << "no installed TrueType font to copy";
  // Qt itself reads the family names from the source file first. They come from the font's data,
  // not its file name, so the copy named cairo.ttf must give the same list.
  const QStringList expected = QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(source));
  ASSERT_FALSE(expected.isEmpty());
  const QString fonts = root_->path() + QStringLiteral("/fonts");
  QDir().mkpath(fonts);
  ASSERT_TRUE(QFile::copy(source, fonts + QStringLiteral("/cairo.ttf")));
  QFile broken(fonts + QStringLiteral("/broken.ttf"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a font");
  // Closed before the fonts are registered, so the bytes are on disk when the folder is read.
  broken.close();
  AssetBundle::setRootForTesting(root_->path());
  EXPECT_EQ(AppFonts::registerBundleFonts(), expected);
  EXPECT_EQ(AppFonts::registerBundleFonts(), expected) << "again: no duplicates";
}

TEST_F(AppThemeTest, FollowersHearEachSwitchUntilTheyAreGone) {
  AppTheme::apply(*qApp, false);
  int calls = 0;
  QList<bool> seen;
  // The follower's lifetime hangs on this object, held by pointer so that the test can destroy it
  // midway.
  auto context = std::make_unique<QObject>();
  AppTheme::follow(context.get(), [&] {
    ++calls;
    seen << AppTheme::current().dark;
  });
  EXPECT_EQ(calls, 1) << "styled at once";
  AppTheme::apply(*qApp, false);
  EXPECT_EQ(calls, 1) << "the same mode again is no switch";
  AppTheme::apply(*qApp, true);
  AppTheme::apply(*qApp, false);
  // The first false is the call made by follow itself, the true and the last false are the two
  // real switches; applying light a second time added nothing.
  EXPECT_EQ(seen, (QList<bool>{false, true, false}));
  context.reset();
  AppTheme::apply(*qApp, true);
  // Still 3 after a switch to dark, since the follower went with its context.
  EXPECT_EQ(calls, 3);
}

TEST_F(AppThemeTest, CardsCastTheSoftShadowAndKeepAnEffectOfTheirOwn) {
  AppTheme::apply(*qApp, false);
  QWidget page;
  auto *layout = new QVBoxLayout(&page);
  auto *card = new QWidget;
  setStyleRole(card, StyleRole::card);
  auto *fading = new QWidget;
  setStyleRole(fading, StyleRole::card);
  auto *fade = new QGraphicsOpacityEffect(fading);
  // Set before the page is shown. A widget holds one graphics effect and deletes the old one when
  // given another, so a shadow put here would destroy the fade.
  fading->setGraphicsEffect(fade);
  auto *plain = new QWidget;
  for (QWidget *w : {card, fading, plain}) layout->addWidget(w);
  page.show();
  QApplication::processEvents();

  auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(card->graphicsEffect());
  ASSERT_NE(shadow, nullptr);
  // 0.12 * 255 is 30.6, so the expected alpha is 31.
  EXPECT_EQ(shadow->color().alpha(), qRound(0.12 * 255));
  EXPECT_EQ(shadow->offset(), QPointF(0, CardElevation::offsetY));
  EXPECT_EQ(fading->graphicsEffect(), fade);
  EXPECT_EQ(plain->graphicsEffect(), nullptr);
}
