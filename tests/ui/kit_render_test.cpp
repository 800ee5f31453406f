// Renders a sample of the kit (chips, a snack bar, an open sheet) to a PNG so its looks can be
// checked by eye: Arabic shaped and laid out right to left. Set TARNAVELO_RENDER_DIR to keep
// the picture; otherwise it goes to the test's temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/icon_tab_bar.h"
#include "platform/ui/snack_bar.h"
#include "support/test_root.h"
#include "support/waits.h"

class KitRenderTest : public PlatformTest {
 protected:
  void TearDown() override { SnackBar::resetForTesting(); }
};

TEST_F(KitRenderTest, SampleRendersToAPictureInBothModes) {
  for (const bool dark : {false, true}) {
    Clock::setTimeScaleForTesting(0.01);
    AppTheme::apply(*qApp, dark);
    QWidget window;
    window.resize(720, 520);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral(u"اختر الصف الدراسي"), &window));
    auto *chips = new ChoiceChips(
        {QStringLiteral(u"الصف الرابع"), QStringLiteral(u"الصف الخامس"), QStringLiteral(u"الصف السادس")},
        ChoiceChips::Mode::single, &window);
    chips->setSelected({0});
    layout->addWidget(chips);
    layout->addStretch(1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto *sheetContent = new QWidget;
    auto *sheetLayout = new QVBoxLayout(sheetContent);
    sheetLayout->addWidget(new QLabel(QStringLiteral(u"مشاركة الاختبار — Share the exam")));
    sheetLayout->addWidget(new QLineEdit(QStringLiteral(u"اختبار الوحدة الأولى")));
    sheetLayout->addWidget(new QPushButton(QStringLiteral(u"حفظ PDF")));
    auto sheet = BottomSheet::show<int>(&window, sheetContent);
    settleUi();
    Clock::setTimeScaleForTesting(1.0);  // the bar must outlive the grab
    SnackBar::setHost(&window);
    SnackBar::show(QStringLiteral(u"تم حفظ الملف في مجلد PDFs"), SnackBarKind::success);

    const QImage picture = window.grab().toImage();
    const QString folder = qEnvironmentVariable("TARNAVELO_RENDER_DIR", Folders::ensure(Folders::temp()));
    const QString name = dark ? QStringLiteral("ui_kit_dark.png") : QStringLiteral("ui_kit_light.png");
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name)));
    EXPECT_EQ(picture.size(), QSize(720, 520));
    // Right to left: the first chip comes rightmost.
    EXPECT_GT(chips->chip(0)->x(), chips->chip(1)->x());
    BottomSheet::dismiss(sheetContent);
    SnackBar::resetForTesting();
  }
  AppTheme::apply(*qApp, false);
}

// A tab stretched over a wide bar keeps its icon beside its label, on the label's reading side.
TEST_F(KitRenderTest, ATabsIconStandsBesideItsLabel) {
  AppTheme::apply(*qApp, false);
  IconTabWidget tabs;
  tabs.setLayoutDirection(Qt::RightToLeft);
  tabs.setDocumentMode(true);
  tabs.tabBar()->setExpanding(true);
  QPixmap red(18, 18);
  red.fill(Qt::red);
  tabs.addTab(new QWidget, QStringLiteral(u"نتيجتي"));
  tabs.addTab(new QWidget, QStringLiteral(u"لوحة الشرف"));
  tabs.iconBar()->setTabGlyph(0, QIcon(red));
  tabs.iconBar()->setTabGlyph(1, QIcon(red));
  tabs.resize(1200, 200);
  tabs.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
  const QRect first = tabs.tabBar()->tabRect(0);
  const QImage shown = tabs.tabBar()->grab(first).toImage();
  const QRgb ground = shown.pixel(2, 2);
  int iconLeft = shown.width(), textLeft = shown.width(), textRight = -1;
  for (int x = 0; x < shown.width(); ++x) {
    for (int y = 0; y < shown.height() - 4; ++y) {
      const QColor c = shown.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
        iconLeft = std::min(iconLeft, x);
      } else if (shown.pixel(x, y) != ground) {
        textLeft = std::min(textLeft, x);
        textRight = std::max(textRight, x);
      }
    }
  }
  ASSERT_GE(textRight, 0);
  EXPECT_GT(iconLeft, textRight) << "right to left, the icon comes first, at the label's right";
  EXPECT_LT(iconLeft - textRight, 16) << "the icon stands " << iconLeft - textRight << " px from its label";
}
