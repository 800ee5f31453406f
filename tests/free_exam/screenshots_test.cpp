// Pictures of the builder and its PDF for a person to look at; written only when a folder is given.
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTabWidget>

#include "builder_fixture.h"
#include "curriculum/question_bank_hub_service.h"
#include "exam_generator/ai_exam_generator_page_state.h"
#include "free_exam/free_exam_pdf_builder.h"
#include "free_exam/free_exam_preview_pane.h"
#include "platform/core/detached_task.h"
#include "platform/ui/bottom_sheet.h"
#include "support/coro.h"
#include "support/waits.h"

namespace {

class BuilderScreenshots : public BuilderTest {};

TEST_F(BuilderScreenshots, Screenshots) {
  const QString folder = qEnvironmentVariable("TARNAVELO_SCREENSHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "set TARNAVELO_SCREENSHOTS to a folder";
  QDir().mkpath(folder);
  window_->resize(1280, 800);  // the window size teachers use
  runTask(QuestionBankHubService::ensureExamBankMerged());
  AiExamGeneratorPageState generator(AiExamGeneratorInputs{QStringLiteral("p6"), 1, QStringLiteral("Mr. Adel"), {}});
  generator.start();
  FreeExamProject project =
      FreeExamProject::fromExamDocumentContent(generator.documentContent(false, QStringLiteral("A")));
  for (FreeQuestionType t : {FreeQuestionType::mcq, FreeQuestionType::trueFalse, FreeQuestionType::imagePrompt,
                             FreeQuestionType::matching, FreeQuestionType::sectionNote})
    project.blocks.append(FreeExamBlock::createDefault(t));
  project.colorTheme = FreeExamColorTheme::emeraldMinistry;
  project.modelLetter = QStringLiteral("A");
  project.blocks.last().bodyText = QStringLiteral(u"ملاحظة للطالب: اقرأ الأسئلة جيداً قبل الإجابة");
  FreeExamBuilderPage &page = open(project);
  const auto shoot = [&](const QString &name) {
    settleUi();  // sheets slid in, pending layouts and paints done
    window_->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
  };
  shoot(QStringLiteral("free_editor"));
  runDetached(page.openHeaderAndStyleSheet());
  waitFor(QStringLiteral("freeExamHeaderSheet"));
  shoot(QStringLiteral("free_header_sheet"));
  BottomSheet::dismiss(window_->findChild<QWidget *>(QStringLiteral("freeExamHeaderSheet")));
  gone(QStringLiteral("freeExamHeaderSheet"));
  runDetached(page.openEditBlockSheet(1));  // the multiple-choice question, the widest sheet
  waitFor(QStringLiteral("freeExamBlockEditSheet"));
  shoot(QStringLiteral("free_edit_sheet"));
  BottomSheet::dismiss(window_->findChild<QWidget *>(QStringLiteral("freeExamBlockEditSheet")));
  gone(QStringLiteral("freeExamBlockEditSheet"));
  for (const auto &[opening, name] :
       {std::pair{&FreeExamBuilderPage::showAddBlockTypeSheet, QStringLiteral("freeExamTypeChooser")},
        std::pair{&FreeExamBuilderPage::showImportFromBankSheet, QStringLiteral("freeExamBankSheet")},
        std::pair{&FreeExamBuilderPage::showAiQuestionHelperDialog, QStringLiteral("freeExamAiDialog")}}) {
    runDetached((page.*opening)());
    QWidget *shown = waitFor(name);
    if (!shown) continue;
    if (auto *dialog = qobject_cast<QDialog *>(shown->window())) {  // a window of its own
      settleUi();
      dialog->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
      dialog->reject();
    } else {
      shoot(name);
      BottomSheet::dismiss(shown);
    }
    gone(name);
  }
  runDetached(page.openProjectsAndBackupSheet());
  waitFor(QStringLiteral("freeExamProjectsSheet"));
  shoot(QStringLiteral("free_projects_sheet"));
  BottomSheet::dismiss(window_->findChild<QWidget *>(QStringLiteral("freeExamProjectsSheet")));
  gone(QStringLiteral("freeExamProjectsSheet"));
  page.findChild<QTabWidget *>(QStringLiteral("freeExamTabs"))->setCurrentIndex(1);
  auto *preview = static_cast<FreeExamPreviewPane *>(page.findChild<QWidget *>(QStringLiteral("freeExamPreviewPane")));
  (void)eventually([&] { return preview->shownIdentity() == page.previewIdentity(); });
  shoot(QStringLiteral("free_preview"));
  for (FreeExamPdfMode mode : {FreeExamPdfMode::fullPackage}) {
    QFile file(folder + QStringLiteral("/free_exam.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(runTask(FreeExamPdfBuilder::buildPdfBytes(page.project(), mode)));
  }
}

}  // namespace
