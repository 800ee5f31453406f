// A switch between light and dark while the generator is open restyles every part of it in
// place, in the studio and in the split view alike.
#include <gtest/gtest.h>

#include <QPushButton>

#include "generator_page_fixture.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/readable_accent.h"
#include "support/waits.h"

namespace {

class ThemeSwitchTest : public GeneratorPageTest {
 protected:
  void TearDown() override { AppTheme::apply(*qApp, false); }

  // A point of the widget's own background, clear of its children and rounded corners: near
  // the middle of its top edge.
  static std::string backgroundOf(QWidget &root, const char *name) {
    auto *widget = root.findChild<QWidget *>(QString::fromLatin1(name));
    EXPECT_TRUE(widget) << name;
    if (!widget) return {};
    return QColor(widget->grab().toImage().pixel(widget->width() / 2, 5)).name().toStdString();
  }

  // Every named part shows its role's colour of the mode applied.
  static void expectColours(QWidget &root, bool dark,
                            const QList<std::pair<const char *, QColor ThemeColors::*>> &parts) {
    const ThemeColors colors = AppTheme::colors(dark);
    for (const auto &[name, role] : parts)
      EXPECT_EQ(backgroundOf(root, name), (colors.*role).name().toStdString())
          << name << (dark ? " (dark)" : " (light)");
  }
};

TEST_F(ThemeSwitchTest, TheOpenGeneratorRestylesWithoutBeingRebuilt) {
  AppTheme::apply(*qApp, false);
  auto page = open();
  page->show();
  AiExamGeneratorPageState &s = page->pageState();
  const QList<std::pair<const char *, QColor ThemeColors::*>> studio = {
      {"examBottomBar", &ThemeColors::toolbar}, {"stepTab2", &ThemeColors::quiet}, {"stepTab0", &ThemeColors::brand}};
  expectColours(*page, false, studio);
  QWidget *bar = page->findChild<QWidget *>(QStringLiteral("examBottomBar"));

  AppTheme::apply(*qApp, true);
  expectColours(*page, true, studio);
  EXPECT_EQ(page->findChild<QWidget *>(QStringLiteral("examBottomBar")), bar) << "restyled in place";

  s.setWorkspaceLayout(StudioWorkspaceLayout::splitSynchronized);
  // The studio goes on the event loop; its setup card has a grade card of its own.
  ASSERT_TRUE(eventually([&] { return !page->findChild<QWidget *>(QStringLiteral("stepTab0")); }));
  const QList<std::pair<const char *, QColor ThemeColors::*>> split = {{"examBottomBar", &ThemeColors::toolbar},
                                                                       {"splitDragBar", &ThemeColors::divider},
                                                                       {"gradeCard", &ThemeColors::surface}};
  expectColours(*page, true, split);
  // The header's tab is selected; the first question's tab is not: it writes its section's
  // colour, lifted to read on the dark surface, and takes it back on a switch to light.
  const QList<QPushButton *> tabs = page->findChildren<QPushButton *>(QStringLiteral("sectionTab"));
  ASSERT_GE(tabs.size(), 2);
  const auto textOf = [](QPushButton *tab) {
    tab->ensurePolished();
    return tab->palette().color(QPalette::ButtonText);
  };
  const QColor darkText = textOf(tabs[1]);

  AppTheme::apply(*qApp, false);
  expectColours(*page, false, split);
  const QColor lightText = textOf(tabs[1]);
  // One accent written for each mode: its hue kept, reading on each mode's surface.
  EXPECT_NE(darkText, lightText);
  EXPECT_NEAR(darkText.hslHueF(), lightText.hslHueF(), 0.02);
  EXPECT_GE(contrastRatio(darkText, AppTheme::colors(true).surface), kTextContrast);
  EXPECT_GE(contrastRatio(lightText, AppTheme::colors(false).surface), kTextContrast);
  EXPECT_EQ(textOf(tabs[0]), QColor(Qt::white)) << "the selected tab is filled";
}

}  // namespace
