// Renders a sample of the kit (chips, a snack bar, an open sheet) to a PNG so its looks can be
// checked by eye: Arabic shaped and laid out right to left. Set TARNAVELO_RENDER_DIR to keep
// the picture; otherwise it goes to the test's temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "platform/ui/snack_bar.h"
#include "support/test_root.h"

class KitRenderTest : public PlatformTest {
 protected:
  void TearDown() override { SnackBar::resetForTesting(); }
};

TEST_F(KitRenderTest, SampleRendersToAPicture) {
  Clock::setTimeScaleForTesting(0.01);
  AppTheme::apply(*qApp, false);
  QWidget window;
  window.resize(720, 520);
  auto *layout = new QVBoxLayout(&window);
  auto *title = new QLabel(QStringLiteral(u"اختر الصف الدراسي"), &window);
  layout->addWidget(title);
  auto *chips = new ChoiceChips({QStringLiteral(u"الصف الرابع"), QStringLiteral(u"الصف الخامس"),
                                 QStringLiteral(u"الصف السادس")},
                                ChoiceChips::Mode::single, &window);
  chips->setSelected({0});
  layout->addWidget(chips);
  layout->addStretch(1);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  auto *sheetContent = new QLabel(QStringLiteral(u"مشاركة الاختبار — Share the exam"));
  auto sheet = BottomSheet::show<int>(&window, sheetContent);
  QTest::qWait(30);
  Clock::setTimeScaleForTesting(1.0);  // the bar must outlive the grab
  SnackBar::setHost(&window);
  SnackBar::show(QStringLiteral(u"تم حفظ الملف في مجلد PDFs"), SnackBarKind::success);

  const QImage picture = window.grab().toImage();
  const QString folder = qEnvironmentVariable("TARNAVELO_RENDER_DIR", Folders::ensure(Folders::temp()));
  const QString file = QDir(folder).filePath(QStringLiteral("ui_kit_sample.png"));
  ASSERT_TRUE(picture.save(file));
  EXPECT_EQ(picture.size(), QSize(720, 520));
  // Right to left: the first chip comes rightmost.
  EXPECT_GT(chips->chip(0)->x(), chips->chip(1)->x());
  BottomSheet::dismiss(sheetContent);
}
