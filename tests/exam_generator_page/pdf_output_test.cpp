#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfDocument>

#include "curriculum_units/modern_unit_data.h"
#include "exam_generator/exam_control_strip.h"
#include "exam_generator/exam_output_file_names.h"
#include "exam_generator/exam_pdf_actions.h"
#include "exam_generator/exam_pdf_output.h"
#include "support/fake_printing.h"
#include "generator_page_fixture.h"
#include "platform/core/folders.h"
#include "platform/core/bidi_text.h"
#include "platform/core/platform_services.h"
#include "platform/core/workspace_files.h"
#include "support/coro.h"

using namespace exam_generator;

namespace {

ModernUnitData unitOf(const char *grade, int number) {
  ModernUnitData unit;
  unit.gradeId = QString::fromLatin1(grade);
  unit.unitNumber = number;
  return unit;
}

TEST(ExamOutputFileNames, NameGradeUnitModelAndContents) {
  struct Case {
    const char *grade;
    int unit;
    const char *letter;
    ExamPdfExportMode mode;
    const char *single;
    const char *four;
  };
  const Case cases[] = {
      {"p5", 3, "B", ExamPdfExportMode::examOnly, "P5_Unit3_ModelB.pdf", "P5_Unit3_Models_ABCD.pdf"},
      {"prep1", 2, "B", ExamPdfExportMode::modelAnswerOnly, "PREP1_Unit2_ModelB_ModelAnswer.pdf",
       "PREP1_Unit2_Models_ABCD_AnswerKeys.pdf"},
      {"sec2_bac", 1, "A", ExamPdfExportMode::fullPackage, "SEC2_BAC_Unit1_ModelA_FullExamWithAnswers.pdf",
       "SEC2_BAC_Unit1_Models_ABCD_FullWithAnswers.pdf"},
  };
  for (const Case &c : cases) {
    const ModernUnitData unit = unitOf(c.grade, c.unit);
    EXPECT_EQ(examPdfFileName(unit, QString::fromLatin1(c.letter), c.mode), QLatin1String(c.single));
    EXPECT_EQ(fourModelsPdfFileName(unit, c.mode), QLatin1String(c.four));
  }
}

class PdfOutputTest : public GeneratorPageTest {
 protected:
  // Failed saves reach the screen the way the shell has them shown.
  void SetUp() override {
    GeneratorPageTest::SetUp();
    WorkspaceFiles::setFailureHandler([](const QString &message) { SnackBar::show(message, SnackBarKind::error); });
  }
  void TearDown() override {
    WorkspaceFiles::setWriteLimitForTesting(std::nullopt);
    WorkspaceFiles::setFailureHandler(nullptr);
  }

  std::shared_ptr<FakePrinting> installPrinting() {
    auto printing = std::make_shared<FakePrinting>();
    Platform::install(PlatformServices{.printing = printing});
    return printing;
  }

  static QString pdfsFolder() { return Folders::documents() + QStringLiteral("/Tarnavelo/PDFs"); }
};

TEST_F(PdfOutputTest, SaveWritesTheNamedFileIntoTheWorkspacePdfsFolder) {
  auto page = open({.gradeId = QStringLiteral("p5"), .unitNumber = 3});
  AiExamGeneratorPageState &s = page->pageState();
  ExamControlStrip::chooseModelLetter(s, QStringLiteral("B"));

  runTask(savePdfToDownloads(&s));

  const QString saved = pdfsFolder() + QStringLiteral("/P5_Unit3_ModelB.pdf");
  ASSERT_TRUE(QFileInfo::exists(saved));
  QPdfDocument read;
  EXPECT_EQ(read.load(saved), QPdfDocument::Error::None);
  EXPECT_GE(read.pageCount(), 1);
  // The working copy sits in a folder of its own, not at a guessable shared path.
  EXPECT_FALSE(QFileInfo::exists(Folders::temp() + QStringLiteral("/P5_Unit3_ModelB.pdf")));

  const auto shown = SnackBar::lastShown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, SnackBarKind::success);
  EXPECT_EQ(shown->text, QStringLiteral(u"تم حفظ الملف: ") +
                             bidi::isolateLeftToRight(QStringLiteral("P5_Unit3_ModelB.pdf")) +
                             QStringLiteral(u" في مجلد المستندات"));
  EXPECT_EQ(shown->actionLabel, QStringLiteral(u"فتح الملف"));
  EXPECT_FALSE(s.isBusy());
}

TEST_F(PdfOutputTest, FailedSaveIsReportedInRedAndFreesTheButton) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  // A disk with no room left makes the save fail.
  WorkspaceFiles::setWriteLimitForTesting(512);

  runTask(savePdfToDownloads(&s));

  const auto shown = SnackBar::lastShown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, SnackBarKind::error);
  EXPECT_TRUE(shown->text.startsWith(QStringLiteral(u"تعذر حفظ الملف: "))) << shown->text.toStdString();
  EXPECT_FALSE(s.isBusy());
}

// Saving again on a full disk: the new copy goes beside the earlier one, which survives whatever
// happens, and the teacher reads why nothing was saved.
TEST_F(PdfOutputTest, SaveOnAFullDiskKeepsTheEarlierFile) {
  auto page = open();
  const QByteArray earlier("%PDF-1.4 yesterday's exam");
  const QString path =
      WorkspaceFiles::save(WorkspaceFiles::pdfsFolder(), QStringLiteral("P6_Unit1_ModelA.pdf"), earlier);
  WorkspaceFiles::setWriteLimitForTesting(512);

  runTask(savePdfToDownloads(&page->pageState()));

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), earlier);
  const auto shown = SnackBar::lastShown();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->kind, SnackBarKind::error);
  EXPECT_EQ(
      shown->text,
      QStringLiteral(u"تعذر حفظ الملف: القرص ممتلئ، فلم يُكتب الملف P6_Unit1_ModelA (2).pdf ولم يُترك منه ملف ناقص"));
  EXPECT_EQ(QDir(WorkspaceFiles::pdfsFolder()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("P6_Unit1_ModelA.pdf")});
  EXPECT_FALSE(page->pageState().isBusy());
}

// Print, share and the four-model file stay available while a save runs. The save and the
// four-model file hold the busy flag until the last of them has ended, so a second save still
// cannot start, whichever of them ends first.
TEST_F(PdfOutputTest, PrintShareAndFourModelsRunDuringASave) {
  auto printing = installPrinting();
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  int running = 0;       // outputs that hold the flag and have not ended
  int loweredEarly = 0;  // times the flag went down while one of them still ran
  QObject::connect(&s, &AiExamGeneratorPageState::busyChanged, &s, [&] {
    if (!s.isBusy() && running > 1) ++loweredEarly;
  });
  const auto holding = [&](QCoro::Task<> output) -> QCoro::Task<> {
    co_await std::move(output);
    --running;
  };

  ++running;
  QCoro::Task<> saving = holding(savePdfToDownloads(&s));
  ASSERT_TRUE(s.isBusy()) << "the save holds the flag while its PDF is made";
  runTask(shareExamPdfFile(&s));
  EXPECT_EQ(printing->sharedName, "P6_Unit1_ModelA.pdf");
  runTask(directPrint(&s));
  EXPECT_EQ(printing->jobName, "P6_Unit1_ModelA.pdf");
  ++running;
  QCoro::Task<> fourModels = holding(exportAllFourModelsPdf(&s));
  EXPECT_TRUE(s.isBusy());
  runTask(std::move(fourModels));
  runTask(std::move(saving));
  EXPECT_EQ(printing->sharedName, "P6_Unit1_Models_ABCD.pdf");
  EXPECT_TRUE(QFileInfo::exists(pdfsFolder() + QStringLiteral("/P6_Unit1_ModelA.pdf")));
  EXPECT_FALSE(s.isBusy());
  EXPECT_EQ(loweredEarly, 0);
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_NE(SnackBar::lastShown()->kind, SnackBarKind::info) << "nothing was refused";
}

TEST_F(PdfOutputTest, SecondSaveWhileBusyDoesNothing) {
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  s.holdBusy();
  runTask(savePdfToDownloads(&s));
  EXPECT_FALSE(QFileInfo::exists(pdfsFolder() + QStringLiteral("/P6_Unit1_ModelA.pdf")));
  EXPECT_TRUE(s.isBusy());
  EXPECT_FALSE(SnackBar::lastShown()) << "the button is disabled meanwhile; nothing to say";
}

// All four models come from the exam on screen; the exam itself, with the teacher's edits, is
// left exactly as it was.
TEST_F(PdfOutputTest, FourModelExportSharesTheExamOnScreenAndKeepsIt) {
  auto printing = installPrinting();
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  editFirstTitle(s, QStringLiteral("1. Edited by the teacher:"));
  s.editExam([&](EditableExamState &exam) {
    exam.teacherName = QStringLiteral("Edited Teacher");
    exam.selectedMcqs.first()["q"] = "An edited question?";
  });
  const EditableExamState before = *s.exam();

  const QList<ExamDocumentContent> models = fourModelContents(s);
  ASSERT_EQ(models.size(), 4);
  EditableExamState seen = before;
  EXPECT_EQ(models[0].modelAnswerText, seen.toExamDocumentContent(false, QStringLiteral("A")).modelAnswerText);
  for (int i = 1; i < 4; ++i) {
    const QString letter(QChar(u'A' + i));
    EditableExamState variant = before;
    variant.applyModelLetter(letter);
    EXPECT_EQ(models[i].modelAnswerText, variant.toExamDocumentContent(false, letter).modelAnswerText) << i;
  }
  for (const ExamDocumentContent &model : models) EXPECT_EQ(model.header.teacherName, "Edited Teacher");

  runTask(exportAllFourModelsPdf(&s));

  EXPECT_EQ(printing->sharedName, "P6_Unit1_Models_ABCD.pdf");
  EXPECT_FALSE(printing->sharedBytes.isEmpty());
  EXPECT_EQ(s.exam()->question(1).title, "1. Edited by the teacher:");
  EXPECT_EQ(s.exam()->selectedMcqs.first()["q"], "An edited question?");
  EXPECT_EQ(s.modelLetter(), "A");
  EXPECT_EQ(s.exam()->modelLetter, "A");
  EXPECT_FALSE(s.isBusy());
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::success);
}

TEST_F(PdfOutputTest, PrintAndShareFailuresAreReported) {
  auto printing = installPrinting();
  auto page = open();
  AiExamGeneratorPageState &s = page->pageState();
  s.chooseExportMode(ExamPdfExportMode::modelAnswerOnly);

  // Cancelled in the dialog: nothing to report.
  runTask(directPrint(&s));
  EXPECT_EQ(printing->jobName, "P6_Unit1_ModelA_ModelAnswer.pdf");
  EXPECT_FALSE(SnackBar::lastShown());

  // Accepted, but the printer cannot be written.
  printing->dialog = [](Printing::Layout &layout) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
    return layout(printer);
  };
  runTask(directPrint(&s));
  ASSERT_TRUE(SnackBar::lastShown());
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_TRUE(SnackBar::lastShown()->text.startsWith(QStringLiteral(u"تعذر الطباعة: ")));

  printing->shareAnswer = std::nullopt;
  runTask(shareExamPdfFile(&s));
  EXPECT_EQ(printing->sharedName, "P6_Unit1_ModelA_ModelAnswer.pdf");
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_EQ(SnackBar::lastShown()->text,
            QStringLiteral(u"تعذر حفظ الملف: تعذرت كتابة الملف P6_Unit1_ModelA_ModelAnswer.pdf"));
}

TEST_F(PdfOutputTest, AcceptedPrintPaintsEveryPageOfTheExam) {
  auto printing = installPrinting();
  auto page = open();
  const QString out = Folders::temp() + QStringLiteral("/printed.pdf");
  printing->dialog = [out](Printing::Layout &layout) {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out);
    return layout(printer);
  };
  runTask(directPrint(&page->pageState()));

  QPdfDocument printed, generated;
  ASSERT_EQ(printed.load(out), QPdfDocument::Error::None);
  const QByteArray bytes = runTask(generateCurrentPdfBytes(page->pageState()));
  QFile copy(Folders::temp() + QStringLiteral("/generated.pdf"));
  ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
  copy.write(bytes);
  copy.close();
  ASSERT_EQ(generated.load(copy.fileName()), QPdfDocument::Error::None);
  EXPECT_EQ(printed.pageCount(), generated.pageCount());
  EXPECT_NEAR(printed.pagePointSize(0).width(), generated.pagePointSize(0).width(), 2.0);
  EXPECT_FALSE(SnackBar::lastShown());
}

}  // namespace
