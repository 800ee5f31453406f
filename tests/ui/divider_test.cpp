// A divider must show on the sheets and cards it parts, in both modes, and follow a switch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/divider.h"
#include "support/test_root.h"

namespace {
// Checks dividers by their pixels: a sample window holding one horizontal and one vertical divider
// is shown, grabbed as an image and compared with theme colours. One test builds a new sample for
// each mode and surface colour; the other keeps a single sample alive while the mode changes. The
// theme is set on the shared application, so the fixture puts the light mode back after each test.
class DividerTest : public PlatformTest {
 protected:
  void TearDown() override { AppTheme::apply(*qApp, false); }
};

// A surface like a sheet's or card's, with one divider of each orientation on it.
struct Sample {
  QWidget window;
  Divider *across = nullptr;
  Divider *down = nullptr;
  Sample() {
    window.resize(200, 120);
    window.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&window);
    across = new Divider(&window);
    down = new Divider(&window, Qt::Vertical);
    column->addWidget(across);
    // The stretch gives this divider the height left over, while the alignment keeps it at its own
    // width instead of filling the column.
    column->addWidget(down, 1, Qt::AlignHCenter);
  }
  // Pixels along each divider that differ from the surface colour.
  int visiblePixels(const QColor &surface) {
    // Both dividers are direct children of the window, so their geometry indexes the grabbed image
    // without mapping.
    const QImage picture = window.grab().toImage();
    int count = 0;
    const QRect rects[] = {across->geometry(), down->geometry()};
    for (const QRect &r : rects)
      for (int x = r.left(); x <= r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y)
          if (picture.pixelColor(x, y).rgb() != surface.rgb()) ++count;
    return count;
  }
};
}  // namespace

TEST_F(DividerTest, ShowsOnTheSurfaceInLightAndDark) {
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    const ThemeColors colors = AppTheme::current();
    for (const QColor &surface : {colors.surface, colors.background}) {
      Sample sample;
      QPalette palette = sample.window.palette();
      palette.setColor(QPalette::Window, surface);
      sample.window.setPalette(palette);
      sample.window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&sample.window));
      EXPECT_EQ(sample.across->height(), 1);
      EXPECT_EQ(sample.down->width(), 1);
      EXPECT_GT(sample.across->width(), 100);
      EXPECT_GT(sample.down->height(), 20);
      // Each divider is one pixel thick, so its pixel count is its length: 180 across and 90 down
      // would give 270. A single pixel in the surface colour breaks the equality.
      const int expected = sample.across->width() + sample.down->height();
      EXPECT_EQ(sample.visiblePixels(surface), expected) << "dark " << dark << " on " << surface.name().toStdString();
    }
  }
}

TEST_F(DividerTest, FollowsASwitchBetweenLightAndDark) {
  AppTheme::apply(*qApp, false);
  Sample sample;
  sample.window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&sample.window));
  // The sample was built in the light mode, so the dark colour can only come from the live divider
  // following the switch.
  AppTheme::apply(*qApp, true);
  const QPoint at = sample.across->geometry().center();
  EXPECT_EQ(sample.window.grab().toImage().pixelColor(at).rgb(), AppTheme::colors(true).divider.rgb());
  AppTheme::apply(*qApp, false);
  EXPECT_EQ(sample.window.grab().toImage().pixelColor(at).rgb(), AppTheme::colors(false).divider.rgb());
}
