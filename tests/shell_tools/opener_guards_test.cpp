// The role guards of the teacher screens and the road into the exam generator: the bank
// merge, the template chooser, and the inputs the generator is opened with.
#include <QApplication>

#include "exam_generator/ai_exam_generator_page.h"
#include "exam_pdf_ui/exam_template_selector_view.h"
#include "library_screens/library_page_state.h"
#include "platform/core/detached_task.h"
#include "shell_tools/shell_tools_test.h"
#include "support/waits.h"

namespace {
// One row of the table both role tests walk. For a student the first filled field decides:
// studentSnack means a message and no screen, else studentSheet means a sheet with the shell still
// on top, else the student gets teacherScreen too. So a screen open to everybody fills
// teacherScreen alone, and a row without it is passed over by the teacher's test. The name only
// labels failures.
struct GuardCase {
  const char *name;
  std::function<void(ShellScreenOpeners &)> open;
  QString studentSnack;   // empty: no message
  QString studentSheet;   // a sheet instead of a screen
  QString teacherScreen;  // the stand-in a teacher gets
};

// The table is built on the first call and shared by the tests after that. Its lambdas capture
// nothing and are given the openers of the shell at hand, so no row holds on to a shell from an
// earlier test. Openers that return a task go through runDetached; the others are plain calls.
const QList<GuardCase> &guardCases() {
  static const QList<GuardCase> cases = {
      {"free exam builder",
       [](ShellScreenOpeners &o) { runDetached(o.openFreeExamBuilderPage()); },
       QStringLiteral(u"محرر بناء الاختبار الحر مخصص للمعلمين فقط."),
       {},
       QStringLiteral("<freeExamBuilderPage>")},
      {"online exam builder",
       [](ShellScreenOpeners &o) { runDetached(o.openOnlineExamBuilderPage()); },
       QStringLiteral(u"إنشاء الاختبارات الإلكترونية مخصص للمعلمين فقط."),
       {},
       QStringLiteral("<onlineExamBuilderPage>")},
      {"online exams manager",
       [](ShellScreenOpeners &o) { o.openOnlineExamsManagerPage(); },
       {},
       QStringLiteral("<onlineExamJoinSheet>"),
       QStringLiteral("<onlineExamsManagerPage>")},
      {"exam generator",
       [](ShellScreenOpeners &o) { runDetached(o.openAiExamGeneratorPage()); },
       QStringLiteral(u"منشئ الامتحانات مخصص للمعلمين فقط."),
       {},
       {}},
      // The screens open to everybody.
      {"ai teacher",
       [](ShellScreenOpeners &o) { o.openAiSmartTeacherPage(); },
       {},
       {},
       QStringLiteral(u"أمين المكتبة")},
      {"quizzes", [](ShellScreenOpeners &o) { o.openQuizzesPage(); }, {}, {}, QStringLiteral("<englishQuizPage>")},
      {"study planners",
       [](ShellScreenOpeners &o) { o.openStudyPlannersPage(); },
       {},
       {},
       QStringLiteral("<studyPlannerPage>")},
      {"code assignments",
       [](ShellScreenOpeners &o) { o.openTeacherBankAndAssignmentsPage(); },
       {},
       {},
       QStringLiteral("<teacherBankAndAssignmentsPage>")},
      {"book a teacher",
       [](ShellScreenOpeners &o) { o.openBookTeacherPage(); },
       {},
       {},
       QStringLiteral("<bookTeacherPage>")},
      {"teachers directory",
       [](ShellScreenOpeners &o) { o.openTeachersDirectoryPage(); },
       {},
       {},
       QStringLiteral("<teachersDirectoryPage>")},
  };
  return cases;
}

// Gives nullptr while some other page is on top, so it serves both as the condition of a wait and
// as the check that no generator opened.
AiExamGeneratorPage *generatorOnTop(Navigator &navigator) {
  return qobject_cast<AiExamGeneratorPage *>(navigator.current());
}
}  // namespace

TEST_F(ShellToolsTest, AStudentMeetsTheRoleGuards) {
  LibraryShell *shell = openShell("student");
  for (const GuardCase &c : guardCases()) {
    // Without the reset, snackText() would still give the message of the row before, and a row
    // that expects silence would fail.
    SnackBar::resetForTesting();
    SnackBar::setHost(navigator_.get());
    c.open(shell->openers());
    settleUi();
    // Checked for every row: snackText() is empty when nothing was shown, so an empty studentSnack
    // asserts that the opener said nothing.
    EXPECT_EQ(snackText(), c.studentSnack) << c.name;
    if (!c.studentSnack.isEmpty()) {
      EXPECT_EQ(SnackBar::lastShown()->durationMs, 4000) << c.name;
      // A depth of 1 is the shell alone.
      EXPECT_EQ(navigator_->depth(), 1) << c.name << ": no screen opens";
      EXPECT_EQ(sheetTitle(), QString()) << c.name;
    } else if (!c.studentSheet.isEmpty()) {
      EXPECT_EQ(sheetTitle(), c.studentSheet) << c.name;
      EXPECT_EQ(navigator_->depth(), 1) << c.name;
      // A sheet left open would still be found by sheetTitle() in the next row, where the exam
      // generator expects none.
      closeSheets();
    } else {
      // pushedTitle() gives the window title, or else the object name in angle brackets: an
      // untitled page named englishQuizPage reads as "<englishQuizPage>". With nothing pushed it
      // is empty and the row fails.
      EXPECT_EQ(pushedTitle(), c.teacherScreen) << c.name;
      navigator_->popToRoot();
    }
  }
}

TEST_F(ShellToolsTest, ATeacherPassesTheGuardsAfterTheBankMerge) {
  LibraryShell *shell = openShell("teacher");
  for (const GuardCase &c : guardCases()) {
    if (c.teacherScreen.isEmpty()) continue;  // the generator has a test of its own
    SnackBar::resetForTesting();
    c.open(shell->openers());
    // The builders open from a detached task, so the page may come after the call has returned;
    // the wait covers those and the direct openers alike.
    ASSERT_TRUE(eventually([&] { return navigator_->depth() == 2; })) << c.name;
    EXPECT_EQ(pushedTitle(), c.teacherScreen) << c.name;
    EXPECT_EQ(snackText(), QString()) << c.name;
    // Back to depth 1. Otherwise the next row's wait for depth 2 would be met at once by this
    // page, and the wrong title would be read.
    navigator_->popToRoot();
  }
}

TEST_F(ShellToolsTest, ATeacherChoosesATemplateAndTheGeneratorOpensWithTheShellsInputs) {
  LibraryShell *shell = openShell("teacher");
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("prep2")));
  TeacherProfile teacher;
  teacher.displayName = QStringLiteral("Mona Adel");
  // The fixture clears this profile before and after each test, so the name set here reaches no
  // other test.
  TeacherAuthService::currentProfileNotifier().set(teacher);

  // Detached because the task stops at the chooser until a button is clicked; waiting for it here
  // would keep the test from ever reaching that click. The arguments are no grade and unit 3.
  runDetached(shell->openers().openAiExamGeneratorPage(std::nullopt, 3));
  ExamTemplateSelectorView *view = nullptr;
  ASSERT_TRUE(eventually([&] { return (view = navigator_->window()->findChild<ExamTemplateSelectorView *>()); }));
  // Gives queued work its turn first, so the depth of 1 below shows that the opener is waiting,
  // not merely that it has not got there yet.
  runQueuedWork();
  EXPECT_EQ(navigator_->depth(), 1) << "the screen waits for the template";
  QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return generatorOnTop(*navigator_) != nullptr; }));

  const AiExamGeneratorInputs &in = generatorOnTop(*navigator_)->pageState().inputs();
  // The test confirms without picking anything, so this is the template the chooser starts with.
  EXPECT_EQ(in.initialTemplate, std::optional(ExamTemplateType::modernClean));
  EXPECT_EQ(in.teacherName, std::optional(QStringLiteral("Mona Adel")));
  EXPECT_EQ(in.gradeId, std::optional(QStringLiteral("m2")));  // the preferred grade, normalised by the page
  EXPECT_EQ(in.unitNumber, std::optional(3));
  EXPECT_EQ(snackText(), QString());
}

// The grade a teacher picked on the library tab comes before their preferred grade.
TEST_F(ShellToolsTest, TheLibraryTabsGradeComesBeforeThePreferredOne) {
  LibraryShell *shell = openShell("teacher");
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("prep2")));
  // The two sources differ on purpose: prep2 alone would arrive as m2, as the test above shows, so
  // s1 in the inputs can only have come from the library's filter.
  shell->libraryState().editFilter().gradeId = QStringLiteral("s1");
  runDetached(shell->openers().openAiExamGeneratorPage());
  ExamTemplateSelectorView *view = nullptr;
  ASSERT_TRUE(eventually([&] { return (view = navigator_->window()->findChild<ExamTemplateSelectorView *>()); }));
  QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return generatorOnTop(*navigator_) != nullptr; }));
  EXPECT_EQ(generatorOnTop(*navigator_)->pageState().inputs().gradeId, std::optional(QStringLiteral("s1")));
}

TEST_F(ShellToolsTest, AGradeArgumentWinsAndNoSignedInTeacherGivesNoName) {
  LibraryShell *shell = openShell("teacher");
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("prep2")));
  // The preferred grade is stored as well, so the argument has something to win over. It reaches
  // the inputs as sec1, just as it was passed.
  runDetached(shell->openers().openAiExamGeneratorPage(QStringLiteral("sec1"), std::nullopt));
  ExamTemplateSelectorView *view = nullptr;
  ASSERT_TRUE(eventually([&] { return (view = navigator_->window()->findChild<ExamTemplateSelectorView *>()); }));
  QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(eventually([&] { return generatorOnTop(*navigator_) != nullptr; }));
  const AiExamGeneratorInputs &in = generatorOnTop(*navigator_)->pageState().inputs();
  EXPECT_EQ(in.gradeId, std::optional(QStringLiteral("sec1")));
  // SetUp cleared the profile and this test sets none. The missing name must arrive as nullopt,
  // not as an empty string.
  EXPECT_EQ(in.teacherName, std::nullopt);
  EXPECT_EQ(in.unitNumber, std::nullopt);
}

// The shell's button (after the template) and the assistant's phrase (with no inputs) alike
// open a generator whose questions step has its editors.
TEST_F(ShellToolsTest, EveryWayIntoTheGeneratorBringsItsSectionEditors) {
  LibraryShell *shell = openShell("teacher");
  const struct {
    const char *name;
    std::function<void()> open;
  } ways[] = {
      {"the shell's button",
       [&] {
         runDetached(shell->openers().openAiExamGeneratorPage());
         ExamTemplateSelectorView *view = nullptr;
         // A failed assertion in here leaves only the lambda. The loop then goes on to its own
         // wait for the generator, which reports the way by name.
         ASSERT_TRUE(
             eventually([&] { return (view = navigator_->window()->findChild<ExamTemplateSelectorView *>()); }));
         QTest::mouseClick(view->confirmButton(), Qt::LeftButton);
       }},
      {"the assistant's phrase", [&] { shell->openers().examGeneratorOpener()(false); }},
  };
  for (const auto &way : ways) {
    way.open();
    AiExamGeneratorPage *generator = nullptr;
    ASSERT_TRUE(eventually([&] { return (generator = generatorOnTop(*navigator_)) != nullptr; })) << way.name;
    generator->pageState().goToStep(1);
    settleUi();
    EXPECT_TRUE(generator->findChild<QWidget *>(QStringLiteral("questionsEditorStep"))) << way.name;
    EXPECT_TRUE(generator->findChild<QWidget *>(QStringLiteral("questionsEditors"))) << way.name;
    // The first generator must be off the top before the second way runs, or generatorOnTop()
    // would find it and the second way would pass without opening anything.
    navigator_->popToRoot();
    settleUi();
  }
}

TEST_F(ShellToolsTest, DismissingTheTemplateChooserOpensNothingAndSaysNothing) {
  LibraryShell *shell = openShell("teacher");
  runDetached(shell->openers().openAiExamGeneratorPage());
  ExamTemplateSelectorView *view = nullptr;
  ASSERT_TRUE(eventually([&] { return (view = navigator_->window()->findChild<ExamTemplateSelectorView *>()); }));
  // Escape goes to the window that holds the chooser, not to the view inside it, as it does when a
  // user dismisses it from the keyboard.
  QTest::keyClick(view->window(), Qt::Key_Escape);
  settleUi();
  EXPECT_EQ(navigator_->depth(), 1);
  // Depth alone would not tell the shell from another root page, so the page itself is compared
  // too.
  EXPECT_EQ(navigator_->current(), shell);
  EXPECT_EQ(snackText(), QString());
}

TEST_F(ShellToolsTest, AShellGoneWhileTheChooserIsOpenOpensNothing) {
  LibraryShell *shell = openShell("teacher");
  runDetached(shell->openers().openAiExamGeneratorPage());
  ExamTemplateSelectorView *view = nullptr;
  ASSERT_TRUE(eventually([&] { return (view = navigator_->window()->findChild<ExamTemplateSelectorView *>()); }));
  // The chooser may be destroyed along with the shell, which would leave view dangling. The
  // QPointer turns null in that case, so the click below is sent only to a chooser that still
  // exists, and the test holds either way.
  QPointer<ExamTemplateSelectorView> chooser(view);
  navigator_->replaceRoot(new QWidget);  // signed out meanwhile: the shell is gone
  settleUi();
  if (chooser) QTest::mouseClick(chooser->confirmButton(), Qt::LeftButton);
  settleUi();
  // The depth of 1 is now the plain widget put in as root. The shell pointer must not be used from
  // the replacement on.
  EXPECT_EQ(navigator_->depth(), 1);
  EXPECT_EQ(generatorOnTop(*navigator_), nullptr);
}
