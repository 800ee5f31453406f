// The kit's busy ring: a busy button cannot be pressed, shows the turning ring beside its busy
// text or in place of its text, and has everything of its own back afterwards; a ring on its own
// turns while shown, in the theme's primary of the mode on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/app_theme.h"
#include "platform/ui/busy_ring.h"
#include "platform/ui/icons.h"
#include "support/test_root.h"
#include "support/waits.h"
#include "ui/theme_modes.h"

namespace {

class BusyRingTest : public PlatformTest {
 protected:
  void TearDown() override { AppTheme::apply(*qApp, false); }
};

QImage iconPicture(const QAbstractButton *button) {
  return button->icon().pixmap(button->iconSize(), QIcon::Disabled).toImage();
}

// How many pixels of the picture are near the colour.
int pixelsOf(const QImage &picture, const QColor &color) {
  int found = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (pixel.alpha() > 200 && std::abs(pixel.red() - color.red()) < 40 &&
          std::abs(pixel.green() - color.green()) < 40 && std::abs(pixel.blue() - color.blue()) < 40)
        ++found;
    }
  return found;
}

TEST_F(BusyRingTest, ABusyButtonCannotBePressedAndGetsItsOwnBackAfterwards) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  const QIcon own = Icons::icon(QStringLiteral("save"), Qt::black, 18);
  auto *save = new QPushButton(own, QStringLiteral("Save"), &window);
  auto *refused = new QPushButton(QStringLiteral("Send"), &window);
  refused->setEnabled(false);
  column->addWidget(save);
  column->addWidget(refused);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QSignalSpy pressed(save, &QPushButton::clicked);

  const struct {
    const char *what;
    QString busyText;
  } cases[] = {{"the ring beside a busy text", QStringLiteral("Saving...")}, {"the ring alone", QString()}};
  for (const auto &c : cases) {
    setButtonBusy(save, true, c.busyText);
    setButtonBusy(save, true, c.busyText);  // asked twice: still one ring, the button's own kept
    EXPECT_TRUE(isButtonBusy(save)) << c.what;
    EXPECT_FALSE(save->isEnabled()) << c.what;
    EXPECT_EQ(save->text(), c.busyText) << c.what;
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 0) << c.what;
    // The ring turns: the icon is drawn again at another angle while the button is shown.
    const QImage before = iconPicture(save);
    EXPECT_GT(pixelsOf(before, AppTheme::current().onSurfaceVariant), 0) << c.what;
    EXPECT_TRUE(eventually([&] { return iconPicture(save) != before; })) << c.what;

    setButtonBusy(save, false);
    EXPECT_FALSE(isButtonBusy(save)) << c.what;
    EXPECT_TRUE(save->isEnabled()) << c.what;
    EXPECT_EQ(save->text(), QStringLiteral("Save")) << c.what;
    EXPECT_EQ(save->icon().cacheKey(), own.cacheKey()) << c.what;
  }
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(pressed.count(), 1);

  // A button that could not be pressed before stays so; one never busy is left alone.
  setButtonBusy(refused, true);
  setButtonBusy(refused, false);
  EXPECT_FALSE(refused->isEnabled());
  setButtonBusy(refused, false);
  EXPECT_EQ(refused->text(), QStringLiteral("Send"));
}

TEST_F(BusyRingTest, ARingIsDrawnInThePrimaryOfTheModeOnScreenOrInItsOwnColour) {
  QWidget window;
  auto *column = new QVBoxLayout(&window);
  auto *themed = new BusyRing(40, &window);
  auto *white = new BusyRing(40, &window);
  white->setColor(Qt::white);
  column->addWidget(themed);
  column->addWidget(white);
  checkInEveryMode(window, [&](const ThemeColors &c, bool) {
    EXPECT_GT(pixelsOf(themed->grab().toImage(), c.primary), 20);
    EXPECT_GT(pixelsOf(white->grab().toImage(), Qt::white), 20);
  });
}

}  // namespace
