// The generator's menu entry that hands its exam over, the preview's rebuilds, and the bank
// import sheet.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include "builder_fixture.h"
#include "curriculum/question_bank_hub_service.h"
#include "exam_document/exam_document_content.h"
#include "exam_generator/ai_exam_generator_page.h"
#include "exam_generator/free_exam_hand_over.h"
#include "free_exam/free_exam_preview_pane.h"
#include "platform/core/detached_task.h"
#include "platform/ui/choice_chips.h"
#include "platform/core/workspace_files.h"
#include "support/coro.h"
#include "support/fake_printing.h"
#include "support/waits.h"

namespace {

class HandOverAndPreviewTest : public BuilderTest {};

TEST_F(HandOverAndPreviewTest, TheGeneratorMenuHandsItsExamToTheBuilder) {
  runTask(QuestionBankHubService::ensureExamBankMerged());
  std::optional<FreeExamProject> handed;
  free_exam_hand_over::install(
      [&](const ExamDocumentContent &document) { handed = FreeExamProject::fromExamDocumentContent(document); });
  AiExamGeneratorPage generator({.gradeId = QStringLiteral("p6")});
  auto *options = generator.findChild<QToolButton *>(QStringLiteral("studioOptions"));
  ASSERT_TRUE(options && options->menu());
  QAction *free = nullptr;
  for (QAction *action : options->menu()->actions())
    if (action->data().toString() == QLatin1String("free")) free = action;
  ASSERT_TRUE(free);
  EXPECT_EQ(free->text(), QStringLiteral(u"نقل لمحرر البناء الحر (صور وخطوط)"));
  free->trigger();
  free_exam_hand_over::install({});
  ASSERT_TRUE(handed);
  EXPECT_FALSE(handed->blocks.isEmpty());
  EXPECT_EQ(handed->gradeTitle, QStringLiteral("6th Primary (English 6)"));
  FreeExamBuilderPage &page = open(*handed);
  EXPECT_EQ(page.project().blocks.size(), handed->blocks.size());
}

TEST_F(HandOverAndPreviewTest, ThePreviewRebuildsForEveryNewIdentity) {
  FreeExamBuilderPage &page = open();
  auto *preview = static_cast<FreeExamPreviewPane *>(page.findChild<QWidget *>(QStringLiteral("freeExamPreviewPane")));
  EXPECT_EQ(preview->builds(), 0) << "a hidden preview builds nothing";
  page.findChild<QTabWidget *>(QStringLiteral("freeExamTabs"))->setCurrentIndex(1);
  const auto shown = [&] { return eventually([&] { return preview->shownIdentity() == page.previewIdentity(); }); };
  ASSERT_TRUE(shown());
  EXPECT_FALSE(preview->shownBytes().isEmpty());
  const int builds = preview->builds();

  page.commitMutation([](FreeExamProject &p) { p.examTitle = QStringLiteral("Changed"); });
  ASSERT_TRUE(shown());
  auto *modes = page.findChild<ChoiceChips *>(QStringLiteral("freeExamPdfModes"));
  modes->chip(0)->click();  // the mode already selected
  ASSERT_TRUE(shown());
  modes->chip(2)->click();
  ASSERT_TRUE(shown());
  EXPECT_EQ(page.pdfMode(), FreeExamPdfMode::answerKeyOnly);
  EXPECT_EQ(preview->builds(), builds + 3);
}

TEST_F(HandOverAndPreviewTest, TheBankSheetOpensOnTheFirstGradeAndImportsFiveQuestions) {
  runTask(QuestionBankHubService::ensureExamBankMerged());
  FreeExamBuilderPage &page = open();
  runDetached(page.showImportFromBankSheet());
  QWidget *sheet = waitFor(QStringLiteral("freeExamBankSheet"), 20000);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(in<QComboBox>(sheet, QStringLiteral("bankGrade"))->currentText(),
            QStringLiteral(u"الصف الثالث الثانوي العام"));
  QAbstractButton *add = in(sheet, QStringLiteral("bankAdd"));
  ASSERT_TRUE(add) << "the first unit of the bank has questions";
  add->click();
  EXPECT_EQ(page.project().blocks[0].items.size(), 3) << "joins the last multiple-choice block";
  EXPECT_EQ(snackText(), QStringLiteral(u"تمت إضافة السؤال بنجاح"));
  click(sheet, QStringLiteral("bankFirstFive"));
  ASSERT_TRUE(gone(QStringLiteral("freeExamBankSheet")));
  EXPECT_EQ(page.project().blocks.size(), 4);
  EXPECT_TRUE(page.project().blocks.last().id.startsWith(QStringLiteral("bank_mcq_")));
  EXPECT_EQ(snackText(),
            QStringLiteral(u"تم استيراد %1 أسئلة اختياري إلى اختبارك").arg(page.project().blocks.last().items.size()));
  EXPECT_EQ(page.history().undoCount(), 2);
}

// Saving the question paper and then its key gives two files, each under its own name; the
// print job is named like the file.
TEST_F(HandOverAndPreviewTest, TheExamAndItsKeyAreTwoFilesUnderTheirOwnNames) {
  QList<QUrl> revealed;
  WorkspaceFiles::setDesktopForTesting([&](const QUrl &url, bool) {
    revealed << url;
    return true;
  });
  FreeExamBuilderPage &page = open();
  page.commitMutation([](FreeExamProject &p) { p.projectName = QStringLiteral("Unit 3/Quiz"); });
  auto *preview = static_cast<FreeExamPreviewPane *>(page.findChild<QWidget *>(QStringLiteral("freeExamPreviewPane")));
  runTask(preview->shareCurrentPdf());
  page.setPdfMode(FreeExamPdfMode::answerKeyOnly);
  runTask(preview->shareCurrentPdf());
  WorkspaceFiles::setDesktopForTesting(nullptr);

  const QDir pdfs(WorkspaceFiles::pdfsFolder());
  const QString exam = pdfs.filePath(QStringLiteral("Unit 3_Quiz.pdf"));
  const QString key = pdfs.filePath(QStringLiteral(u"Unit 3_Quiz - نموذج الإجابة.pdf"));
  EXPECT_EQ(pdfs.entryList(QDir::Files).size(), 2);
  QFile examFile(exam), keyFile(key);
  ASSERT_TRUE(examFile.open(QIODevice::ReadOnly) && keyFile.open(QIODevice::ReadOnly));
  EXPECT_NE(examFile.readAll(), keyFile.readAll()) << "the key did not overwrite the paper";
  EXPECT_EQ(revealed.size(), 2);

  auto printing = std::make_shared<FakePrinting>();
  PlatformServices services = Platform::services();
  services.printing = printing;
  Platform::install(services);
  runTask(preview->printCurrentPdf());
  EXPECT_EQ(printing->jobName, QStringLiteral(u"Unit 3_Quiz - نموذج الإجابة.pdf"));
  page.setPdfMode(FreeExamPdfMode::examOnly);
  runTask(preview->printCurrentPdf());
  EXPECT_EQ(printing->jobName, QStringLiteral("Unit 3_Quiz.pdf"));
}

}  // namespace
