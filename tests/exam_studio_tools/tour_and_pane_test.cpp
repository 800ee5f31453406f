#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "exam_generator/exam_preview_pane.h"
#include "exam_generator/exam_preview_renderer.h"
#include "exam_generator/exam_generator_preference_keys.h"
#include "exam_generator/exam_studio_tour_dialog.h"
#include "exam_generator/exam_studio_tour_pages.h"
#include "exam_generator/listening_script_card.h"
#include "exam_generator/question_layout_controller.h"
#include "platform/core/platform_services.h"
#include "platform/core/preferences.h"
#include "platform/core/speech_synthesizer.h"
#include "studio_tools_fixture.h"
#include "support/fake_devices.h"
#include "support/waits.h"

using namespace exam_generator;

namespace {

class TourTest : public StudioToolsTest {
 protected:
  LibrarianExamStudioTourDialog *openTour() {
    auto *dialog = new LibrarianExamStudioTourDialog([this](bool box) { reported << box; }, window_.get());
    dialog->show();
    return dialog;
  }
  QList<bool> reported;
};

TEST_F(TourTest, TheBoxIsReportedOnlyWhenTheTeacherLeavesThroughTheTour) {
  QPointer<LibrarianExamStudioTourDialog> tour = openTour();
  tour->dontShowAgainBox()->setChecked(true);
  tour->closeButton()->click();
  EXPECT_EQ(reported, QList<bool>{true});
  EXPECT_TRUE(eventually([&] { return tour.isNull(); }));

  tour = openTour();
  tour->dontShowAgainBox()->setChecked(true);
  tour->reject();  // a click outside the popup
  EXPECT_EQ(reported, QList<bool>{true}) << "nothing more was reported";

  tour = openTour();
  EXPECT_FALSE(tour->prevButton()->isVisibleTo(tour));
  for (int i = 0; i < examStudioTourPages().size() - 1; ++i) tour->nextButton()->click();
  EXPECT_EQ(tour->currentPage(), 5);
  EXPECT_EQ(tour->nextButton()->text(), QStringLiteral(u"ابدأ الآن بتوليد أول امتحان 🚀"));
  EXPECT_TRUE(tour->prevButton()->isVisibleTo(tour));
  tour->nextButton()->click();
  EXPECT_EQ(reported, (QList<bool>{true, false}));
}

TEST_F(TourTest, TheSeenFlagEndsTheAutomaticShow) {
  checkAutoShowTour(window_.get());
  auto *tour = window_->findChild<LibrarianExamStudioTourDialog *>();
  ASSERT_TRUE(tour);
  tour->dontShowAgainBox()->setChecked(true);
  tour->closeButton()->click();
  flushDeletes();
  EXPECT_EQ(exam_generator_preferences::seenStudioTour.get(), true);
  checkAutoShowTour(window_.get());
  EXPECT_FALSE(window_->findChild<LibrarianExamStudioTourDialog *>());
  showLibrarianExamStudioTour(window_.get());
  auto *again = window_->findChild<LibrarianExamStudioTourDialog *>();
  ASSERT_TRUE(again) << "the menu entry still opens it";
  EXPECT_FALSE(again->dontShowAgainBox()->isChecked());
}

TEST_F(TourTest, NarrationStopsWhenThePageChangesAndWorksWithoutAVoice) {
  auto voice = std::make_shared<FakeSpeech>();
  Platform::install({.speech = voice});
  LibrarianExamStudioTourDialog *tour = openTour();
  tour->nextButton()->click();
  tour->speechToggle()->click();
  EXPECT_TRUE(tour->isSpeaking());
  EXPECT_EQ(voice->language, QStringLiteral("ar-EG"));
  EXPECT_DOUBLE_EQ(voice->rate, 0.5);
  EXPECT_EQ(voice->spoken, QStringList{examStudioTourPages().at(1).speechText});
  EXPECT_EQ(tour->speechToggle()->text(), QStringLiteral(u"إيقاف الصوت الاستوديو"));
  tour->nextButton()->click();
  EXPECT_FALSE(tour->isSpeaking());
  EXPECT_FALSE(voice->speaking);
  EXPECT_EQ(tour->speechToggle()->text(), QStringLiteral(u"استمع لأمين المكتبة 🎙️"));
  tour->speechToggle()->click();
  tour->speechToggle()->click();
  EXPECT_FALSE(voice->speaking) << "the toggle stops the voice";
  tour->reject();

  Platform::resetForTesting();
  LibrarianExamStudioTourDialog *silent = openTour();
  silent->speechToggle()->click();
  EXPECT_FALSE(silent->isSpeaking());
  silent->nextButton()->click();
  EXPECT_EQ(silent->currentPage(), 1) << "the pages still turn";
  silent->reject();
}

TEST_F(StudioToolsTest, PreviewPillsShowTheScriptAndTheLayoutBar) {
  AiExamGeneratorPageState &page = openPage("p6");
  page.goToStep(2);
  ExamPreviewRenderer renderer(page);
  auto *pane = new ExamPreviewPane(page, renderer, true, window_.get());
  pane->show();
  const ExamPdfExportMode mode = page.exportMode();
  const int revision = page.revision();

  click(pane, QStringLiteral("listeningScriptPill"));
  EXPECT_TRUE(page.showListeningScript());
  EXPECT_EQ(page.exportMode(), mode);
  EXPECT_EQ(page.revision(), revision) << "the script pill leaves the mode and the preview alone";
  auto *card = pane->findChild<ListeningScriptCard *>();
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->isVisibleTo(pane));
  EXPECT_EQ(card->scriptText(), page.exam()->getListeningMaterialText());
  EXPECT_FALSE(card->findChild<QWidget *>(QStringLiteral("listeningScriptEdit")));

  click(pane, QStringLiteral("layoutPill"));
  auto *controller = pane->findChild<QuestionLayoutController *>();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->isVisibleTo(pane));
  EXPECT_TRUE(controller->findChild<QLabel *>(QStringLiteral("layoutStatusLine")));
  click(pane, QStringLiteral("layoutPill"));
  EXPECT_FALSE(controller->isVisibleTo(pane));
  delete pane;
}

}  // namespace
