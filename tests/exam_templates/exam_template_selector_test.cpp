// The template chooser driven with clicks and keys on the offscreen platform. The render test
// saves the open chooser as a picture (TARNAVELO_RENDER_DIR, else the test's temporary folder)
// so its looks can be checked by eye.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "exam_pdf_ui/exam_template_card.h"
#include "exam_pdf_ui/exam_template_icon_tile.h"
#include "exam_pdf/exam_template_presentation.h"
#include "exam_pdf_ui/exam_template_selector_dialog.h"
#include "exam_pdf_ui/exam_template_selector_frame.h"
#include "exam_pdf_ui/exam_template_selector_view.h"
#include "platform/core/folders.h"
#include "platform/ui/app_theme.h"
#include "support/coro.h"
#include "support/test_root.h"
#include "support/waits.h"

namespace {
ExamTemplateSelectorView *openView(QWidget &window) {
  ExamTemplateSelectorView *view = window.findChild<ExamTemplateSelectorView *>();
  if (view && !QTest::qWaitForWindowExposed(view->window())) return nullptr;
  return view;
}

class ExamTemplateSelectorTest : public PlatformTest {
 protected:
  void SetUp() override {
    window_.resize(900, 900);
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  QWidget window_;
};
}  // namespace

TEST_F(ExamTemplateSelectorTest, ConfirmingAtOnceGivesModernClean) {
  auto chosen = ExamTemplateSelectorDialog::show(&window_);
  ExamTemplateSelectorView *view = openView(window_);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->card(ExamTemplateType::modernClean)->isSelected());
  EXPECT_TRUE(view->confirmButton()->text().endsWith(QStringLiteral(u"(عصري حديث)")));
  QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(settles(chosen));
  EXPECT_EQ(runTask(std::move(chosen)), std::optional(ExamTemplateType::modernClean));
}

TEST_F(ExamTemplateSelectorTest, ACardClickSelectsAndConfirmGivesThatTemplate) {
  auto chosen = ExamTemplateSelectorDialog::show(&window_);
  ExamTemplateSelectorView *view = openView(window_);
  ASSERT_NE(view, nullptr);
  ExamTemplateCard *eco = view->card(ExamTemplateType::ecoPhotocopy);
  view->list()->ensureWidgetVisible(eco);
  QTest::mouseClick(eco, Qt::LeftButton, {}, QPoint(40, 40));
  EXPECT_EQ(view->selectedTemplate(), ExamTemplateType::ecoPhotocopy);
  EXPECT_TRUE(eco->isSelected());
  EXPECT_FALSE(view->card(ExamTemplateType::modernClean)->isSelected());
  EXPECT_FALSE(chosen.isReady()) << "a click only selects";
  EXPECT_TRUE(view->confirmButton()->text().endsWith(QStringLiteral(u"(طباعة اقتصادية)")));
  view->confirmButton()->ensurePolished();
  EXPECT_EQ(view->confirmButton()->palette().color(QPalette::Button), QColor(0xFF212121))
      << "filled in the design's ink";
  QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(settles(chosen));
  EXPECT_EQ(runTask(std::move(chosen)), std::optional(ExamTemplateType::ecoPhotocopy));

  // Nothing is remembered: the next opening starts at the fallback again.
  auto again = ExamTemplateSelectorDialog::show(&window_);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  view = openView(window_);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->selectedTemplate(), ExamTemplateType::modernClean);
  QTest::keyClick(view->window(), Qt::Key_Escape);
  ASSERT_TRUE(settles(again));
}

TEST_F(ExamTemplateSelectorTest, ClosingWithoutConfirmGivesNothing) {
  enum class Close { escape, backdropClick, destroyed };
  for (Close how : {Close::escape, Close::backdropClick, Close::destroyed}) {
    auto chosen = ExamTemplateSelectorDialog::show(&window_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExamTemplateSelectorView *view = openView(window_);
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->card(ExamTemplateType::classicMinistry), Qt::LeftButton, {}, QPoint(40, 40));
    QWidget *frame = view->window();
    switch (how) {
      case Close::escape:
        QTest::keyClick(frame, Qt::Key_Escape);
        break;
      case Close::backdropClick:
        QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(3, 3));
        break;
      case Close::destroyed:
        delete frame;
        break;
    }
    ASSERT_TRUE(settles(chosen)) << static_cast<int>(how);
    EXPECT_EQ(runTask(std::move(chosen)), std::nullopt) << static_cast<int>(how);
  }
}

TEST_F(ExamTemplateSelectorTest, OnALowWindowTheListScrollsAndHeaderAndButtonStay) {
  window_.resize(700, 420);
  settleUi();
  auto chosen = ExamTemplateSelectorDialog::show(&window_);
  ExamTemplateSelectorView *view = openView(window_);
  ASSERT_NE(view, nullptr);
  settleUi();
  EXPECT_LE(view->height(), 420 - 48);
  EXPECT_LE(view->width(), 620);
  EXPECT_GT(view->list()->verticalScrollBar()->maximum(), 0);
  const QRect button(view->confirmButton()->mapTo(view, QPoint(0, 0)), view->confirmButton()->size());
  EXPECT_TRUE(view->rect().contains(button));
  QTest::keyClick(view->window(), Qt::Key_Escape);
  ASSERT_TRUE(settles(chosen));
}

TEST_F(ExamTemplateSelectorTest, AnOpenCardFollowsASwitchBetweenLightAndDark) {
  auto chosen = ExamTemplateSelectorDialog::show(&window_);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ExamTemplateSelectorView *view = openView(window_);
  ASSERT_NE(view, nullptr);
  ExamTemplateCard *card = view->card(ExamTemplateType::ecoPhotocopy);
  ASSERT_FALSE(card->isSelected());
  QLabel *title = nullptr;
  for (QLabel *label : card->findChildren<QLabel *>())
    if (label->text() == ExamTemplatePresentations::of(ExamTemplateType::ecoPhotocopy).title) title = label;
  ASSERT_NE(title, nullptr);
  for (const bool dark : {true, false}) {
    AppTheme::apply(*qApp, dark);
    const ThemeColors theme = AppTheme::current();
    // Inside the card's frame, below its texts.
    const QColor fill = card->grab().toImage().pixelColor(card->width() / 2, card->height() - 12);
    EXPECT_EQ(fill.rgb(), theme.surface.rgb()) << dark;
    EXPECT_TRUE(title->styleSheet().contains(styleSheetColor(theme.onSurface))) << dark;
  }
  QTest::keyClick(view->window(), Qt::Key_Escape);
  ASSERT_TRUE(settles(chosen));
}

TEST_F(ExamTemplateSelectorTest, RendersInBothModes) {
  for (const bool dark : {false, true}) {
    AppTheme::apply(*qApp, dark);
    auto chosen = ExamTemplateSelectorDialog::show(&window_);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExamTemplateSelectorView *view = openView(window_);
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->card(ExamTemplateType::centerAcademy), Qt::LeftButton, {}, QPoint(40, 40));
    // The card's shadow fades in over an animation of its own that no test can reach; the
    // picture waits until a timer longer than it has fired. Nothing checked depends on it.
    runTimersDueWithin(300);
    const QImage picture = view->window()->grab().toImage();
    const QString folder = qEnvironmentVariable("TARNAVELO_RENDER_DIR", Folders::ensure(Folders::temp()));
    const QString name = dark ? QStringLiteral("exam_templates_dark.png") : QStringLiteral("exam_templates_light.png");
    ASSERT_TRUE(picture.save(QDir(folder).filePath(name)));
    // The whole list as well, since the window shows only the first cards.
    ASSERT_TRUE(view->list()->widget()->grab().save(QDir(folder).filePath(QStringLiteral("cards_") + name)));
    // Right to left: the icon tile of a card sits to the right of its texts.
    ExamTemplateCard *card = view->card(ExamTemplateType::modernClean);
    const QWidget *tile = card->findChild<ExamTemplateIconTile *>();
    ASSERT_NE(tile, nullptr);
    EXPECT_GT(tile->x(), card->width() / 2);
    QTest::keyClick(view->window(), Qt::Key_Escape);
    ASSERT_TRUE(settles(chosen));
  }
  AppTheme::apply(*qApp, false);
}
