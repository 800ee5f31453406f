// Renders a sample of the kit (chips, a snack bar, an open sheet) to a PNG so its looks can be
// checked by eye: Arabic shaped and laid out right to left. Set TARNAVELO_RENDER_DIR to keep
// the picture; otherwise it goes to the test's temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/core/clock.h"
#include "platform/core/folders.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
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
