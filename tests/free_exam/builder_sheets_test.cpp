// The builder's sheets as a teacher uses them: header and style, block chooser and editor,
// projects with JSON backups, and the AI helper.
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSemaphore>
#include <atomic>
#include <QSlider>

#include "builder_fixture.h"
#include "free_exam/free_exam_backup.h"
#include "free_exam/free_exam_image_picker.h"
#include "free_exam/free_exam_pdf_builder.h"
#include "free_exam/free_exam_storage_service.h"
#include "platform/core/work_progress.h"
#include "platform/core/detached_task.h"
#include "platform/core/preferences.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/choice_chips.h"
#include "support/coro.h"
#include "services/gemini_proxy_service.h"
#include "support/fake_ai_proxy.h"
#include "support/waits.h"

namespace {

class BuilderSheetsTest : public BuilderTest {
 protected:
  void setText(QWidget *sheet, const char *name, const QString &text) {
    auto *edit = in<QLineEdit>(sheet, QString::fromLatin1(name));
    ASSERT_TRUE(edit) << name;
    edit->setText(text);
  }
  QString tempPath(const QString &name) const { return root_->path() + QLatin1Char('/') + name; }
};

TEST_F(BuilderSheetsTest, HeaderSheetAppliesOnceAndDismissingChangesNothing) {
  FreeExamBuilderPage &page = open();
  runDetached(page.openHeaderAndStyleSheet());
  QWidget *sheet = waitFor(QStringLiteral("freeExamHeaderSheet"));
  ASSERT_TRUE(sheet);
  in<ChoiceChips>(sheet, QStringLiteral("themeChips"))->chip(1)->click();
  BottomSheet::dismiss(sheet);
  ASSERT_TRUE(gone(QStringLiteral("freeExamHeaderSheet")));
  EXPECT_EQ(page.project().colorTheme, FreeExamColorTheme::royalNavy);
  EXPECT_FALSE(page.history().canUndo());

  runDetached(page.openHeaderAndStyleSheet());
  sheet = waitFor(QStringLiteral("freeExamHeaderSheet"));
  ASSERT_TRUE(sheet);
  setText(sheet, "projectName", QStringLiteral("  "));
  setText(sheet, "teacherName", QStringLiteral(" Ms. Salma "));
  in<ChoiceChips>(sheet, QStringLiteral("themeChips"))->chip(4)->click();
  in<ChoiceChips>(sheet, QStringLiteral("fontChips"))->chip(1)->click();
  in<QCheckBox>(sheet, QStringLiteral("showStudentInfoBox"))->setChecked(false);
  const int revision = page.revision();
  click(sheet, QStringLiteral("sheetAction"));
  ASSERT_TRUE(gone(QStringLiteral("freeExamHeaderSheet")));
  EXPECT_EQ(page.project().projectName, QStringLiteral(u"اختبار مخصص"));
  EXPECT_EQ(page.project().teacherName, QStringLiteral("Ms. Salma"));
  EXPECT_EQ(page.project().colorTheme, FreeExamColorTheme::ecoBlackWhite);
  EXPECT_EQ(page.project().fontStyle, FreeExamFontStyle::cairoModern);
  EXPECT_FALSE(page.project().showStudentInfoBox);
  EXPECT_EQ(page.revision(), revision + 1);
  EXPECT_EQ(page.history().undoCount(), 1);
  page.undo();
  EXPECT_EQ(page.project().colorTheme, FreeExamColorTheme::royalNavy);
  EXPECT_TRUE(page.project().showStudentInfoBox);
}

TEST_F(BuilderSheetsTest, AChosenTypeIsAddedAndItsEditSheetSavesAsOneStep) {
  FreeExamBuilderPage &page = open();
  runDetached(page.showAddBlockTypeSheet());
  QWidget *chooser = waitFor(QStringLiteral("freeExamTypeChooser"));
  ASSERT_TRUE(chooser);
  click(chooser, QStringLiteral("typeTile_boxFill"));
  QWidget *sheet = waitFor(QStringLiteral("freeExamBlockEditSheet"));
  ASSERT_TRUE(sheet);
  EXPECT_EQ(page.project().blocks.size(), 4) << "the example block is in before the editor opens";
  EXPECT_EQ(page.project().blocks.last().type, FreeQuestionType::boxFill);
  setText(sheet, "blockTitleField", QStringLiteral("  "));
  setText(sheet, "blockMarksField", QStringLiteral("four"));
  setText(sheet, "blockWordBankField", QStringLiteral(u"sun، moon,, star"));
  in<QPlainTextEdit>(sheet, QStringLiteral("blockBodyField"))->setPlainText(QStringLiteral("  The (1) ...."));
  click(sheet, QStringLiteral("blockAddItem"));
  ASSERT_TRUE(eventually([&] { return sheet->findChild<QWidget *>(QStringLiteral("itemCard_4")); }));
  // Marks that are no number save as 0: the sheet does not stay open over them.
  click(sheet, QStringLiteral("sheetAction"));
  ASSERT_TRUE(gone(QStringLiteral("freeExamBlockEditSheet")));
  const FreeExamBlock &saved = page.project().blocks.last();
  EXPECT_EQ(saved.title, FreeQuestionTypeX::defaultTitle(FreeQuestionType::boxFill));
  EXPECT_EQ(saved.marks, 0);
  EXPECT_EQ(saved.wordBank, (QStringList{"sun", "moon", "star"}));
  EXPECT_EQ(saved.bodyText, QStringLiteral("  The (1) ...."));
  EXPECT_EQ(saved.items.size(), 5);
  EXPECT_EQ(page.history().undoCount(), 2);

  // Dismissed after deleting every item: nothing changes and no step is added.
  runDetached(page.openEditBlockSheet(0));
  sheet = waitFor(QStringLiteral("freeExamBlockEditSheet"));
  ASSERT_TRUE(sheet);
  click(sheet->findChild<QWidget *>(QStringLiteral("itemCard_0")), QStringLiteral("itemRemove"));
  BottomSheet::dismiss(sheet);
  ASSERT_TRUE(gone(QStringLiteral("freeExamBlockEditSheet")));
  EXPECT_EQ(page.project().blocks[0].items.size(), 2);
  EXPECT_EQ(page.history().undoCount(), 2);
}

// A font size read from a file beyond the slider's last step (the model holds up to 1.35) keeps
// its own place at the slider's end: stepping away and back restores it, and applying keeps it.
TEST_F(BuilderSheetsTest, AFontSizeBeyondTheSlidersStepsIsKeptWhereItIs) {
  FreeExamProject project = FreeExamProject::starter();
  project.fontScale = 1.35;
  FreeExamBuilderPage &page = open(project);
  QWidget *sheet = nullptr;
  const auto openSlider = [&]() -> QSlider * {
    runDetached(page.openHeaderAndStyleSheet());
    sheet = waitFor(QStringLiteral("freeExamHeaderSheet"));
    return sheet ? in<QSlider>(sheet, QStringLiteral("fontScaleSlider")) : nullptr;
  };
  QSlider *slider = openSlider();
  ASSERT_TRUE(slider);
  auto *percent = in<QLabel>(sheet, QStringLiteral("fontScalePercent"));
  EXPECT_EQ(slider->value(), slider->maximum());
  EXPECT_EQ(percent->text(), QStringLiteral("135%"));
  EXPECT_EQ(slider->toolTip(), QStringLiteral("135%")) << "the slider names its value";
  slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(percent->text(), QStringLiteral("130%"));
  EXPECT_EQ(slider->toolTip(), QStringLiteral("130%"));
  slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(percent->text(), QStringLiteral("135%"));
  click(sheet, QStringLiteral("sheetAction"));
  ASSERT_TRUE(gone(QStringLiteral("freeExamHeaderSheet")));
  EXPECT_DOUBLE_EQ(page.project().fontScale, 1.35);

  // Within the steps the slider ends at 1.30.
  slider = openSlider();
  ASSERT_TRUE(slider);
  slider->triggerAction(QAbstractSlider::SliderToMinimum);
  click(sheet, QStringLiteral("sheetAction"));
  ASSERT_TRUE(gone(QStringLiteral("freeExamHeaderSheet")));
  EXPECT_DOUBLE_EQ(page.project().fontScale, 0.85);
  slider = openSlider();
  ASSERT_TRUE(slider);
  slider->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(in<QLabel>(sheet, QStringLiteral("fontScalePercent"))->text(), QStringLiteral("130%"));
  BottomSheet::dismiss(sheet);
  ASSERT_TRUE(gone(QStringLiteral("freeExamHeaderSheet")));
}

// A writing block and a section note have no items section, whatever items they hold, and keep
// those items on saving; the ruled-lines slider names its number of lines.
TEST_F(BuilderSheetsTest, WritingAndNoteBlocksShowNoItemsAndTheLinesSliderNamesItsLines) {
  FreeExamProject project = FreeExamProject::blank();
  FreeExamBlock writing = FreeExamBlock::createDefault(FreeQuestionType::writing);
  writing.items = {{QStringLiteral("Kept item"), {}, QStringLiteral("answer"), {}}};
  FreeExamBlock note = FreeExamBlock::createDefault(FreeQuestionType::sectionNote);
  note.items = writing.items;
  project.blocks = {writing, note};
  FreeExamBuilderPage &page = open(project);
  for (int index : {0, 1}) {
    runDetached(page.openEditBlockSheet(index));
    QWidget *sheet = waitFor(QStringLiteral("freeExamBlockEditSheet"));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QWidget *>(QStringLiteral("blockItems")), nullptr) << index;
    EXPECT_EQ(sheet->findChild<QWidget *>(QStringLiteral("blockAddItem")), nullptr) << index;
    if (index == 0) {
      auto *slider = in<QSlider>(sheet, QStringLiteral("blockLinesSlider"));
      EXPECT_EQ(slider->toolTip(), QStringLiteral(u"6 أسطر"));
      slider->triggerAction(QAbstractSlider::SliderSingleStepSub);
      EXPECT_EQ(slider->toolTip(), QStringLiteral(u"4 أسطر"));
      EXPECT_EQ(in<QLabel>(sheet, QStringLiteral("blockLinesCount"))->text(), QStringLiteral("4"));
    }
    click(sheet, QStringLiteral("sheetAction"));
    ASSERT_TRUE(gone(QStringLiteral("freeExamBlockEditSheet")));
    EXPECT_EQ(page.project().blocks[index].items, writing.items) << index;
  }
  EXPECT_EQ(page.project().blocks[0].writingLines, 4);
}

// At the window size teachers use, every field of a multiple-choice sheet is seen whole: none
// runs past the panel's edge, and one that holds a value is never left out.
TEST_F(BuilderSheetsTest, TheMultipleChoiceSheetShowsEveryFieldWhole) {
  window_->resize(1280, 800);
  FreeExamProject project = FreeExamProject::blank();
  FreeExamBlock block;
  block.id = QStringLiteral("b1");
  block.type = FreeQuestionType::mcq;
  block.title = QStringLiteral("Choose the correct answer from a, b, c, or d:");
  block.marks = 4;
  block.bodyText = QStringLiteral("Read the dialogue first.");
  block.items = {{QStringLiteral("He ..... football every day."),
                  {QStringLiteral("goes to the club and plays"), QStringLiteral("played yesterday afternoon"),
                   QStringLiteral("is playing at the moment"), QStringLiteral("plays with his friends")},
                  QStringLiteral("goes"),
                  {}}};
  project.blocks = {block};
  FreeExamBuilderPage &page = open(project);
  runDetached(page.openEditBlockSheet(0));
  QWidget *sheet = waitFor(QStringLiteral("freeExamBlockEditSheet"));
  ASSERT_TRUE(sheet);
  auto *scroll = sheet->findChild<QScrollArea *>();
  ASSERT_TRUE(scroll);
  ASSERT_TRUE(eventually([&] { return sheet->width() > 0 && scroll->viewport()->width() > 0; }));
  const QRect viewport = scroll->viewport()->rect();
  for (const char *name : {"blockTitleField", "blockMarksField", "itemPrompt", "itemOption_0", "itemOption_1",
                           "itemOption_2", "itemOption_3", "itemAnswer"}) {
    auto *field = sheet->findChild<QLineEdit *>(QString::fromLatin1(name));
    ASSERT_TRUE(field && field->isVisible()) << name;
    const QRect inViewport(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
    EXPECT_GE(inViewport.left(), viewport.left()) << name;
    EXPECT_LE(inViewport.right(), viewport.right()) << name;
    EXPECT_GE(field->width(), 60) << name;
  }
  EXPECT_EQ(in<QLineEdit>(sheet, QStringLiteral("itemAnswer"))->text(), QStringLiteral("goes"));
  auto *body = in<QPlainTextEdit>(sheet, QStringLiteral("blockBodyField"));
  ASSERT_TRUE(body && body->isVisible())
      << "the text the block prints is shown even though the type does not ask for one";
  EXPECT_EQ(body->toPlainText(), QStringLiteral("Read the dialogue first."));
  BottomSheet::dismiss(sheet);
  ASSERT_TRUE(gone(QStringLiteral("freeExamBlockEditSheet")));
}

// Acceptance road: save, export, delete, import the backup: the same project returns.
TEST_F(BuilderSheetsTest, ABackupBringsADeletedProjectBackAndABadFileIsRefused) {
  FreeExamBuilderPage &page = open();
  page.commitMutation([](FreeExamProject &p) { p.projectName = QStringLiteral("Unit 3 quiz"); });
  const FreeExamProject original = page.project();
  runDetached(page.openProjectsAndBackupSheet());
  QWidget *sheet = waitFor(QStringLiteral("freeExamProjectsSheet"));
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(in<QLabel>(sheet, QStringLiteral("projectsEmpty")));
  click(sheet, QStringLiteral("projectsSave"));
  ASSERT_TRUE(eventually([&] { return sheet->findChild<QWidget *>(QStringLiteral("projectCard_0")); }));
  EXPECT_EQ(snackText(), QStringLiteral(u"تم حفظ المشروع في قائمتك بنجاح"));

  const QString backup = tempPath(QStringLiteral("Unit_3_quiz_exam.json"));
  files_->answers.push_back(backup);
  click(sheet, QStringLiteral("projectsExport"));
  ASSERT_TRUE(eventually([&] { return QFile::exists(backup); }));
  EXPECT_EQ(files_->suggestions.value(0), QStringLiteral("Unit_3_quiz_exam.json"));

  click(sheet->findChild<QWidget *>(QStringLiteral("projectCard_0")), QStringLiteral("projectDelete"));
  ASSERT_TRUE(eventually([&] { return FreeExamStorageService::readSaved().projects.isEmpty(); }));
  page.commitMutation([](FreeExamProject &p) { p = FreeExamProject::blank(); });

  const QString corrupt = tempPath(QStringLiteral("other.json"));
  QFile bad(corrupt);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("{\"name\": \"another program\"}");
  bad.close();
  files_->answers.push_back(corrupt);
  const int steps = page.history().undoCount();
  click(sheet, QStringLiteral("projectsImport"));
  ASSERT_TRUE(eventually([&] { return snackText().startsWith(QStringLiteral(u"ملف JSON غير صالح للاستيراد: ")); }));
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
  EXPECT_EQ(page.history().undoCount(), steps);
  EXPECT_TRUE(page.project().blocks.isEmpty());

  files_->answers.push_back(backup);
  click(sheet, QStringLiteral("projectsImport"));
  ASSERT_TRUE(gone(QStringLiteral("freeExamProjectsSheet")));
  EXPECT_EQ(snackText(), QStringLiteral(u"تم استيراد الاختبار \"Unit 3 quiz\" بنجاح!"));
  FreeExamProject back = page.project();
  back.updatedAtIso = original.updatedAtIso;
  EXPECT_EQ(back, original);
  page.undo();
  EXPECT_TRUE(page.project().blocks.isEmpty()) << "the import is one undo step";
}

// A backup is read off the window's thread under the progress dialog; cancelled before it is
// read, it changes nothing.
TEST_F(BuilderSheetsTest, AnImportCancelledWhileItIsReadChangesNothing) {
  FreeExamBuilderPage &page = open();
  FreeExamProject other = FreeExamProject::starter();
  other.projectName = QStringLiteral("another exam");
  const QString path = tempPath(QStringLiteral("another_exam.json"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(free_exam_backup::fileBytes(other));
  file.close();
  const FreeExamProject before = page.project();
  const int steps = page.history().undoCount();

  // The reading is held as it starts on its worker until the teacher has cancelled.
  QSemaphore started, resume;
  std::atomic<bool> holding{true};
  const std::shared_ptr<void> letGo(nullptr, [&](void *) {
    resume.release();
    WorkProgress::setStepHookForTesting({});
  });
  WorkProgress::setStepHookForTesting([&](const WorkProgress &progress) {
    // The reading counts items; the previews' documents count pages.
    if (progress.unit() != WorkProgress::Unit::items || !holding.exchange(false)) return;
    started.release();
    resume.tryAcquire(1, kWaitCapMs);
  });
  files_->answers.push_back(path);
  runDetached(page.openProjectsAndBackupSheet());
  QWidget *sheet = waitFor(QStringLiteral("freeExamProjectsSheet"));
  ASSERT_TRUE(sheet);
  click(sheet, QStringLiteral("projectsImport"));
  ASSERT_TRUE(eventually([&] { return started.available() > 0; }));
  QWidget *dialog = waitFor(QStringLiteral("workProgressDialog"));
  ASSERT_TRUE(dialog);
  click(dialog, QStringLiteral("workProgressCancel"));
  resume.release();
  ASSERT_TRUE(eventually([&] { return snackText() == QStringLiteral(u"تم إلغاء الاستيراد، ولم يتغير الاختبار."); }));
  EXPECT_TRUE(gone(QStringLiteral("workProgressDialog")));
  EXPECT_EQ(page.project(), before);
  EXPECT_EQ(page.history().undoCount(), steps);
}

// An import past the bounds is refused with the reason; one whose picture cannot be opened comes
// in, and the teacher is told which picture will not show.
TEST_F(BuilderSheetsTest, AnImportSaysWhatItCannotTakeOrShow) {
  FreeExamBuilderPage &page = open();
  const auto importing = [&](const FreeExamProject &project, const QString &name) {
    const QString path = tempPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(free_exam_backup::fileBytes(project));
    file.close();
    files_->answers.push_back(path);
    runDetached(page.openProjectsAndBackupSheet());
    QWidget *sheet = waitFor(QStringLiteral("freeExamProjectsSheet"));
    ASSERT_TRUE(sheet);
    click(sheet, QStringLiteral("projectsImport"));
  };
  FreeExamProject huge = FreeExamProject::starter();
  huge.projectName = QString(1'000'000, QLatin1Char('n'));
  importing(huge, QStringLiteral("huge.json"));
  ASSERT_TRUE(eventually([&] { return snackText().startsWith(QStringLiteral(u"ملف JSON غير صالح للاستيراد: ")); }));
  EXPECT_TRUE(snackText().contains(QStringLiteral(u"اسم المشروع"))) << snackText().toStdString();
  EXPECT_NE(page.project().projectName, huge.projectName);
  BottomSheet::dismiss(window_->findChild<QWidget *>(QStringLiteral("freeExamProjectsSheet")));
  ASSERT_TRUE(gone(QStringLiteral("freeExamProjectsSheet")));

  FreeExamProject pictured = FreeExamProject::starter();
  pictured.projectName = QStringLiteral("pictured");
  pictured.blocks[1].imageBase64 = QString::fromLatin1(QByteArray("no picture here").toBase64());
  importing(pictured, QStringLiteral("pictured.json"));
  ASSERT_TRUE(eventually([&] { return page.project().projectName == QStringLiteral("pictured"); }));
  ASSERT_TRUE(eventually([&] { return snackText().contains(QStringLiteral(u"صورة البلوك 2")); }))
      << snackText().toStdString();
  EXPECT_EQ(SnackBar::lastShown()->kind, SnackBarKind::error);
}

// A backup from a newer build comes in only on the teacher's word, after being told what will be
// left out, and the picked file keeps every byte for the build that can read it.
TEST_F(BuilderSheetsTest, ABackupFromANewerBuildIsImportedOnlyOnTheTeachersWordAndStaysWhole) {
  FreeExamBuilderPage &page = open();
  page.commitMutation([](FreeExamProject &p) { p = FreeExamProject::blank(); });
  Json file = FreeExamProject::starter().toJson();
  file["schemaVersion"] = 3;
  file["projectName"] = "from a newer build";
  file["blocks"].push_back(Json{{"type", "speakingTask"}, {"title", "Say it"}, {"marks", 2}});
  const QString path = tempPath(QStringLiteral("newer_exam.json"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QByteArray::fromStdString(file.dump(2)));
  out.close();
  const auto fileBytes = [&] {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  };
  const QByteArray before = fileBytes();
  const QDateTime modified = QFileInfo(path).lastModified();

  runDetached(page.openProjectsAndBackupSheet());
  QWidget *sheet = waitFor(QStringLiteral("freeExamProjectsSheet"));
  ASSERT_TRUE(sheet);
  const int steps = page.history().undoCount();
  for (const char *answer : {"cancelButton", "confirmButton"}) {
    files_->answers.push_back(path);
    click(sheet, QStringLiteral("projectsImport"));
    QPointer<QPushButton> button = waitFor<QPushButton>(QString::fromLatin1(answer));
    ASSERT_TRUE(button) << answer;
    const QLabel *question = nullptr;
    for (const QLabel *label : button->window()->findChildren<QLabel *>())
      if (label->text().contains(QStringLiteral(u"لا يستطيع هذا الإصدار"))) question = label;
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->text().contains(QStringLiteral(u"البلوك 4 من نوع «speakingTask» لا يعرفه هذا الإصدار")));
    EXPECT_TRUE(question->text().contains(QStringLiteral(u"ويبقى ملفك كما هو دون تغيير")));
    button->click();
    if (QLatin1String(answer) == QLatin1String("cancelButton")) {
      ASSERT_TRUE(eventually([&] { return !button || !button->isVisible(); }));
      runQueuedWork();
      EXPECT_EQ(page.history().undoCount(), steps);
      EXPECT_TRUE(page.project().blocks.isEmpty());
    }
  }
  ASSERT_TRUE(eventually([&] { return page.project().projectName == QStringLiteral("from a newer build"); }));
  EXPECT_EQ(page.project().blocks.size(), FreeExamProject::starter().blocks.size());
  EXPECT_EQ(snackText(), QStringLiteral(u"تم استيراد الاختبار \"from a newer build\" بنجاح! وتُرك منه ما لا يقرؤه "
                                        u"هذا الإصدار، وملفك باقٍ كما هو."));
  EXPECT_EQ(fileBytes(), before);
  EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

TEST_F(BuilderSheetsTest, AnUnreadableSavedEntryLeavesTheOthersListed) {
  FreeExamProject kept = FreeExamProject::blank();
  kept.projectName = QStringLiteral("kept");
  Preferences::setString(
      FreeExamStorageService::savedKey,
      QStringLiteral(R"([{"id":"x","blocks":[{"marks":"bad"}]},%1])").arg(json::dumpText(kept.toJson())));
  FreeExamBuilderPage &page = open();
  runDetached(page.openProjectsAndBackupSheet());
  QWidget *sheet = waitFor(QStringLiteral("freeExamProjectsSheet"));
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->findChild<QWidget *>(QStringLiteral("projectCard_0")));
  EXPECT_FALSE(sheet->findChild<QWidget *>(QStringLiteral("projectCard_1")));
  EXPECT_TRUE(in<QLabel>(sheet, QStringLiteral("projectsUnreadable")));
  sheet->findChild<QPushButton *>(QStringLiteral("projectCard_0"))->click();
  ASSERT_TRUE(gone(QStringLiteral("freeExamProjectsSheet")));
  EXPECT_EQ(page.project().projectName, QStringLiteral("kept"));
  EXPECT_EQ(snackText(), QStringLiteral(u"تم فتح \"kept\""));
}

TEST_F(BuilderSheetsTest, TheAiHelperSaysAiIsNotSetUpAndSendsNothing) {
  FreeExamBuilderPage &page = open();
  runDetached(page.showAiQuestionHelperDialog());
  QWidget *dialog = waitFor(QStringLiteral("freeExamAiDialog"));
  ASSERT_TRUE(dialog);
  auto *note = dialog->findChild<QLabel *>(QStringLiteral("aiNotSetUpNote"));
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), GeminiProxyService::notConfiguredMessage());
  EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("aiGenerate"))->isEnabled());
}

TEST_F(BuilderSheetsTest, TheAiHelperAddsAParsedBlockAndRefusesAMalformedAnswer) {
  FakeAiProxy proxy;
  FreeExamBuilderPage &page = open();
  proxy.answerText(QStringLiteral(R"({"marks": "many", "items": []})"));
  runDetached(page.showAiQuestionHelperDialog());
  QWidget *dialog = waitFor(QStringLiteral("freeExamAiDialog"));
  ASSERT_TRUE(dialog);
  click(dialog, QStringLiteral("aiGenerate"));
  ASSERT_TRUE(eventually([&] { return snackText().startsWith(QStringLiteral(u"لم يحمل رد الذكاء الاصطناعي سؤالاً")); }));
  EXPECT_EQ(page.project().blocks.size(), 3);
  EXPECT_FALSE(page.history().canUndo());
  EXPECT_TRUE(dialog->isVisible()) << "the inputs stay for another try";
  EXPECT_TRUE(proxy.lastPrompt().contains(QStringLiteral(u"Unit 1 \u2013 Revision Quiz")))
      << "an empty topic sends the unit";

  proxy.answerText(QStringLiteral(R"({"title": "Choose:", "items": [{"prompt": "Sky is", "options": ["blue", "red"],
                                      "correctAnswer": "blue"}, 3]})"));
  click(dialog, QStringLiteral("aiGenerate"));
  ASSERT_TRUE(eventually([&] { return page.project().blocks.size() == 4; }));
  const FreeExamBlock &added = page.project().blocks.last();
  EXPECT_TRUE(added.id.startsWith(QStringLiteral("ai_")));
  EXPECT_EQ(added.marks, 4);
  EXPECT_EQ(added.items.size(), 1);
  EXPECT_EQ(snackText(), QStringLiteral(u"تم توليد السؤال وإضافته للمحرر بنجاح!"));
  page.undo();
  EXPECT_EQ(page.project().blocks.size(), 3);

  // A point keyed outside its options is left out and said; the block's words show and print as
  // the AI wrote them, never as markup.
  runDetached(page.showAiQuestionHelperDialog());
  dialog = waitFor(QStringLiteral("freeExamAiDialog"));
  ASSERT_TRUE(dialog);
  proxy.answerText(QStringLiteral(R"({"title": "<b>Bold?</b> Choose:", "items": [
      {"prompt": "<i>Sky</i> is", "options": ["blue", "red"], "correctAnswer": "Blue."},
      {"prompt": "He ___ home yesterday.", "options": ["go", "goes"], "correctAnswer": "went"}]})"));
  click(dialog, QStringLiteral("aiGenerate"));
  ASSERT_TRUE(eventually([&] { return page.project().blocks.size() == 4; }));
  const FreeExamBlock whole = page.project().blocks.last();
  ASSERT_EQ(whole.items.size(), 1);
  EXPECT_EQ(whole.items[0].correctAnswer, QStringLiteral("blue"));
  EXPECT_EQ(snackText(), QStringLiteral(u"تم توليد السؤال وإضافته للمحرر بنجاح! تُرك نقطة واحدة من رد الذكاء الاصطناعي"
                                        u" لأن الإجابة ليست بين الخيارات."));
  QWidget *card = nullptr;
  ASSERT_TRUE(eventually([&] {
    card = page.findChild<QWidget *>(QStringLiteral("freeExamBlockCard_3"));
    return card && card->isVisible();
  }));
  EXPECT_EQ(card->findChild<QLabel *>(QStringLiteral("blockTitle"))->text(), QStringLiteral("<b>Bold?</b> Choose:"));
  for (const QLabel *label : card->findChildren<QLabel *>())
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
  FreeExamProject paper = FreeExamProject::blank();
  paper.blocks = {whole};
  QPdfDocument document;
  QBuffer bytes;
  bytes.setData(runTask(FreeExamPdfBuilder::buildPdfBytes(paper, FreeExamPdfMode::fullPackage)));
  ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
  document.load(&bytes);
  QString printed;
  for (int i = 0; i < document.pageCount(); ++i) printed += document.getAllText(i).text();
  EXPECT_TRUE(printed.contains(QStringLiteral("<b>Bold?</b>"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("<i>Sky</i>"))) << printed.toStdString();
}

}  // namespace

// A camera-sized photo is shrunk before it is kept; a file that is no picture is refused with
// the reason and nothing is kept.
TEST_F(BuilderSheetsTest, APickedPhotoIsShrunkAndANonPictureRefused) {
  FreeExamBuilderPage &page = open();
  // Noise, so that the file is far above the size that is kept as it is.
  QImage photo(3000, 2000, QImage::Format_RGB32);
  QRandomGenerator random(11);
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, 0xFF000000u | random.generate());
  const QString photoPath = root_->path() + QStringLiteral("/photo.png");
  ASSERT_TRUE(photo.save(photoPath));
  const QString textPath = root_->path() + QStringLiteral("/notes.png");
  QFile text(textPath);
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write(QByteArray(200000, 'x'));
  text.close();

  files_->answers.push_back(photoPath);
  const std::optional<QString> kept = runTask(page.pickCompressedImageBase64());
  ASSERT_TRUE(kept);
  const QByteArray bytes = QByteArray::fromBase64(kept->toLatin1());
  EXPECT_LE(bytes.size(), free_exam_images::maxImageBytes);
  const QImage shrunk = QImage::fromData(bytes);
  EXPECT_EQ(std::max(shrunk.width(), shrunk.height()), free_exam_images::pickedMaxDimension);

  // The picker's own refusals reach the teacher in its words: no picture, one too large in
  // pixels to be read, one cut short (which would go into the exam half grey).
  QImage huge(10000, 10000, QImage::Format_Mono);
  huge.fill(0);
  const QString hugePath = root_->path() + QStringLiteral("/huge.png");
  ASSERT_TRUE(huge.save(hugePath, "PNG"));
  QFile whole(photoPath);
  ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
  const QString cutPath = root_->path() + QStringLiteral("/cut.png");
  QFile cut(cutPath);
  ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
  cut.write(whole.read(whole.size() / 2));
  cut.close();
  const struct {
    QString path;
    const char16_t *said;
  } refused[] = {
      {textPath, u"تعذر تحميل الصورة: الملف «notes.png» ليس صورة يمكن قراءتها"},
      {hugePath,
       u"تعذر تحميل الصورة: الصورة «huge.png» كبيرة جداً: 10000×10000؛ صغّر أبعادها (مثل 4000×3000) ثم اخترها من "
       u"جديد."},
      {cutPath,
       u"تعذر تحميل الصورة: الصورة «cut.png» ناقصة: الملف مقطوع قبل نهايته (ربما لم يكتمل تنزيله أو نسخه)؛ اختر "
       u"نسخة كاملة منها."},
  };
  for (const auto &r : refused) {
    files_->answers.push_back(r.path);
    EXPECT_FALSE(runTask(page.pickCompressedImageBase64())) << r.path.toStdString();
    EXPECT_EQ(snackText(), QString::fromUtf16(r.said));
  }
}
