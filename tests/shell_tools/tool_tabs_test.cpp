// The student's tools hub, the teacher's studio and the two chooser sheets: each entry counts
// its tool, opens its screen with its grade and unit, and sheets close first.
#include "exam_skills/exam_skills_studio_page.h"
#include "exam_pdf_ui/exam_template_selector_view.h"
#include "games_screens/educational_games_page.h"
#include "dictionary/wordbook_service.h"
#include "library/downloads_service.h"
#include "platform/core/preferences.h"
#include "assignments/interactive_assignment_service.h"
#include "assignments_screens/teacher_bank_and_assignments_page.h"
#include "online_exam_screens/online_exam_join_by_code_sheet.h"
#include "services/grade_option.h"
#include "shell/assignment_code_entry.h"
#include "shell/chooser_sheet.h"
#include "shell/desktop_sidebar.h"
#include "student_screens/student_study_cockpit.h"
#include "students/activity_log_service.h"
#include "students/student_auth_service.h"
#include "studio/teacher_studio_home_state.h"
#include "studio_screens/teacher_studio_home_page.h"
#include "shell_tools/shell_tools_test.h"
#include "study_tools_screens/question_bank_hub_page.h"
#include "support/waits.h"
#include "worksheets/certificates_and_honor_board_page.h"
#include "worksheets/unit_revision_sheet_page.h"
#include "worksheets/vocabulary_dictation_page.h"

#include <QLineEdit>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {
// Reads one tool's stored counter: the key is appended to the fixed prefix, so "games" reads
// "vsp_telemetry_v1_study_games". A tool that was not counted has no stored value and gives 0,
// which the tests can compare directly.
int toolCount(const char *key) {
  return static_cast<int>(Preferences::getInt(QStringLiteral("vsp_telemetry_v1_study_") + QLatin1String(key), 0));
}
}  // namespace

// The preferred grade is stored before the shell opens, so the tools have a grade to open with.
// The table then drives one press per tool, and the student's activity log is checked as a whole
// at the end.
TEST_F(ShellToolsTest, EveryHubToolIsCountedAndOpensItsScreen) {
  runTask(GradePreferenceService::setPreferredGradeById(QStringLiteral("prep1")));
  openShell("student");
  // The study cockpit with the tool buttons belongs to tab 2. It is looked for after the switch
  // has settled, and the test stops here if it is not there.
  navigator_->findChild<LibraryShell *>()->setActiveTab(2);
  settleUi();
  ASSERT_NE(navigator_->findChild<StudentStudyCockpit *>(), nullptr);

  // One hub button and what its press must lead to. The loop tests realScreen first, then screen,
  // and takes a row with neither as one that opens a chooser sheet.
  struct Case {
    const char *button, *key;
    QString screen;  // a pushed screen
    QString sheet;   // or a sheet
    bool takesUnit = false;
    const char *realScreen = nullptr;  // the object name of a finished screen
    bool isUse = false;                // a tool behind it, not only its titled page
  };
  // Three kinds of row: "questionBank" is recognised by its page's object name, "aiLibrarian" by
  // its pushed title, and "studyAndFocus", which has neither, by a ChooserSheet. The order of the
  // rows matters, because the list of logged titles at the end is this table read backwards.
  const Case cases[] = {
      {"aiLibrarian", "ai_librarian", QStringLiteral(u"أمين المكتبة"), {}, false, nullptr, true},
      {"questionBank", "question_bank", {}, {}, false, "questionBankHubPage", true},
      {"dictation", "dictation", {}, {}, true, "vocabularyDictationPage", true},
      {"games", "games", {}, {}, true, "educationalGamesPage", true},
      {"unitRevision", "unit_revision", {}, {}, true, "unitRevisionSheetPage", true},
      {"examSkills", "exam_skills", {}, {}, true, "examSkillsStudioPage", true},
      {"talkingDictionary", "talking_dictionary", {}, {}, false, "curriculumTalkingDictionaryPage", true},
      {"englishDictionary", "english_dictionary", {}, {}, false, "englishDictionaryPage", true},
      {"quickQuizzes", "quick_quizzes", {}, {}, false, "englishQuizPage", true},
      {"studyAndFocus", "study_and_focus", {}, {}, false, nullptr, true},
  };
  for (const Case &c : cases) {
    QPushButton *entry = button(c.button);
    ASSERT_NE(entry, nullptr) << c.button;
    // The size is taken before the press, so the check below measures what this press adds and not
    // what the earlier rows left in the log.
    const qsizetype logged = ActivityLogService::getLogs().size();
    QTest::mouseClick(entry, Qt::LeftButton);
    settleUi();
    // Each key occurs in one row and is pressed once, so the counter must be exactly 1. A press
    // counted twice would show as 2.
    EXPECT_EQ(toolCount(c.key), 1) << c.key;
    // A use also goes into the student's activity log, for the parent's dashboard; a titled
    // page with no tool behind it is counted as a tap only.
    EXPECT_EQ(ActivityLogService::getLogs().size(), logged + (c.isUse ? 1 : 0)) << c.key;
    if (c.isUse) {
      EXPECT_EQ(ActivityLogService::getLogs().front().type, QStringLiteral("tool")) << c.key;
    }
    if (c.realScreen) {
      // The name is asserted before any cast, so a wrong page ends the test instead of silently
      // skipping the checks below. The casts then pick the getters that fit the page. The
      // dictionaries and the quiz page match none of them and are checked by name alone.
      QWidget *page = navigator_->current();
      ASSERT_EQ(page->objectName(), QLatin1String(c.realScreen)) << c.key;
      if (auto *revision = qobject_cast<UnitRevisionSheetPage *>(page)) {
        EXPECT_EQ(revision->selectedGradeId(), QStringLiteral("prep1"));
        EXPECT_EQ(revision->selectedUnitNumber(), 1);
      }
      if (auto *hub = qobject_cast<QuestionBankHubPage *>(page)) {
        EXPECT_EQ(hub->selectedGradeId(), QStringLiteral("prep1"));
      }
      if (auto *games = qobject_cast<EducationalGamesPage *>(page)) {
        EXPECT_EQ(games->selectedGradeId(), QStringLiteral("prep1"));
        EXPECT_EQ(games->selectedUnitNumber(), 1);
      }
      if (auto *dictation = qobject_cast<VocabularyDictationPage *>(page)) {
        EXPECT_EQ(dictation->selectedGradeId(), QStringLiteral("prep1"));
        EXPECT_EQ(dictation->unitNumber(), 1);
      }
      if (auto *skills = qobject_cast<ExamSkillsStudioPage *>(page)) {
        EXPECT_EQ(skills->gradeId(), QStringLiteral("prep1"));
        EXPECT_EQ(skills->unitNumber(), 1);
      }
      // The next row's button is pressed on the hub, so the pushed page has to go first. Otherwise
      // current() would also still give this row's page.
      navigator_->popToRoot();
      settleUi();
    } else if (!c.screen.isEmpty()) {
      EXPECT_EQ(pushedTitle(), c.screen) << c.key;
      QWidget *page = navigator_->current();
      if (QString::fromLatin1(c.key) == QLatin1String("question_bank") || c.takesUnit) {
        EXPECT_EQ(page->property("gradeId").toString(), QStringLiteral("prep1")) << c.key;
      }
      if (c.takesUnit) {
        EXPECT_EQ(page->property("unitNumber").toInt(), 1) << c.key;
      }
      navigator_->popToRoot();
      settleUi();
    } else {
      EXPECT_NE(navigator_->findChild<ChooserSheet *>(), nullptr) << c.key;
      // The chooser would stay over the hub and be found again by the check after the loop, so it
      // is closed within its own row.
      closeSheets();
    }
  }
  EXPECT_EQ(navigator_->findChild<ChooserSheet *>(), nullptr);
  const QList<ActivityEntry> logs = ActivityLogService::getLogs();
  // Every tool is a real screen now, so each press is one use, the newest first.
  const QStringList used = {u"خطط المذاكرة ومؤقت التركيز"_s,
                            u"الاختبارات الفورية السريعة"_s,
                            u"القاموس الإنجليزي الشامل"_s,
                            u"القاموس الناطق للمناهج"_s,
                            u"استوديو مهارات الامتحان"_s,
                            u"كبسولة A4"_s,
                            u"لعبة الدرس"_s,
                            u"تسميع الكلمات"_s,
                            u"بنك أسئلة الوحدة"_s,
                            u"أمين المكتبة"_s};
  // The sizes must agree before the loop indexes both lists with the same i. With ten rows,
  // used[0] is the last press (study and focus) and used[9] the first (the librarian).
  ASSERT_EQ(logs.size(), used.size());
  for (qsizetype i = 0; i < used.size(); ++i) EXPECT_EQ(logs[i].title, u"استخدام أداة: "_s + used[i]) << i;
}

TEST_F(ShellToolsTest, TheHubShowsTheDownloadsCountAndFollowsIt) {
  openShell("student");
  navigator_->findChild<LibraryShell *>()->setActiveTab(2);
  settleUi();
  // The count is set on the notifier directly, so no file has to be downloaded. It changes after
  // the hub is already showing, which makes this a test of the update and not of the first build.
  DownloadsService::downloadsCountNotifier().set(3);
  settleUi();
  QPushButton *metric = nullptr;
  // Buttons with this name that are not visible are passed over, because the user reads and
  // presses a visible one. With none visible, metric stays null and the assertion below stops the
  // test.
  for (QPushButton *b : navigator_->findChildren<QPushButton *>(QStringLiteral("downloadsMetric"))) {
    if (b->isVisible()) metric = b;
  }
  ASSERT_NE(metric, nullptr);
  EXPECT_TRUE(metric->text().contains(QLatin1Char('3'))) << metric->text().toStdString();
  QTest::mouseClick(metric, Qt::LeftButton);
  ASSERT_NE(navigator_->current(), nullptr);
  EXPECT_EQ(navigator_->current()->objectName(), QStringLiteral("downloadsPage"));
  // The notifier is static and outlives this test's shell, so the count goes back to 0 for the
  // tests that follow.
  DownloadsService::downloadsCountNotifier().set(0);
}

// The study centre's "دفتر كلماتي" counts the words saved in an earlier run from the start, and
// follows a word saved while it shows (a word starred in the dictionary).
TEST_F(ShellToolsTest, TheHubCountsTheSavedWordsFromTheStartAndFollowsThem) {
  // The first word is saved before there is a shell, so the hub cannot learn of it from a change
  // while it shows. It has to read what was stored.
  runTask(WordbookService::saveWord(WordbookItem::create(QStringLiteral("journey"), QStringLiteral(u"رحلة"))));
  WordbookService::resetForTesting();  // a new run: nothing counted yet
  openShell("student");
  navigator_->findChild<LibraryShell *>()->setActiveTab(2);
  // The button is looked up afresh on each call, so a hub rebuilt between two polls does no harm.
  // With no visible button the text is empty, which matches neither ending, and the waiting goes
  // on until the time runs out.
  const auto metric = [this] {
    for (QPushButton *b : navigator_->findChildren<QPushButton *>(QStringLiteral("wordbookMetric")))
      if (b->isVisible()) return b->text();
    return QString();
  };
  // The label words the number as Arabic does: one word reads "كلمة واحدة" and two take the dual
  // "كلمتان", without a digit. Loading is not immediate, hence the wait.
  EXPECT_TRUE(eventually([&] { return metric().endsWith(QStringLiteral(u"كلمة واحدة")); })) << metric().toStdString();
  runTask(WordbookService::saveWord(WordbookItem::create(QStringLiteral("river"), QStringLiteral(u"نهر"))));
  EXPECT_TRUE(eventually([&] { return metric().endsWith(QStringLiteral(u"كلمتان")); })) << metric().toStdString();
  // The service's state is shared by the whole process, so the count made here is dropped before
  // another test starts.
  WordbookService::resetForTesting();
}

// Both choosers are opened through the shell's openers and not from the hub. That is also why the
// hub's own counter must still be 0 at the end.
TEST_F(ShellToolsTest, EachChooserEntryClosesItsSheetThenOpensItsTool) {
  LibraryShell *shell = openShell("student");
  // codeSheet picks the chooser and entry the position in it. One of screen and sheet is filled in
  // each row, and the empty one is checked as well: nothing of that kind may be open.
  struct Case {
    bool codeSheet;
    int entry;
    QString screen, sheet;
  };
  // For {true, 2} the expected page is empty and the expected sheet is the join sheet, so that
  // entry must replace one sheet with another and push nothing. In the other rows the expected
  // sheet is empty, which proves that the chooser is gone once the page is there.
  const Case cases[] = {
      {false, 0, QStringLiteral("<studyPlannerPage>"), {}},
      {false, 1, QStringLiteral("<studyTimerPage>"), {}},
      {true, 0, QStringLiteral("<teacherAcademyPortalPage>"), {}},
      {true, 1, QStringLiteral("<bookTeacherPage>"), {}},
      {true, 2, {}, QStringLiteral("<onlineExamJoinSheet>")},
      {true, 3, QStringLiteral("<teacherBankAndAssignmentsPage>"), {}},
  };
  for (const Case &c : cases) {
    ShellScreenOpeners &openers = shell->openers();
    // The task is kept, because it stays unfinished while the chooser waits for a choice. The test
    // acts as the user in the meantime and waits for the task after the click.
    auto task = c.codeSheet ? openers.showCodeEntryChooserSheet() : openers.showStudyAndFocusChooserSheet();
    settleUi();
    auto *sheet = navigator_->findChild<ChooserSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->entryCount(), c.codeSheet ? 4 : 2);
    QTest::mouseClick(sheet->entry(c.entry), Qt::LeftButton);
    // The tool opens as part of this task, so the results are read after it has finished and the
    // interface has settled.
    ASSERT_TRUE(settles(task));
    settleUi();
    EXPECT_EQ(navigator_->findChild<ChooserSheet *>(), nullptr) << c.entry;
    EXPECT_EQ(pushedTitle(), c.screen) << c.entry;
    EXPECT_EQ(sheetTitle(), c.sheet) << c.entry;
    // A sheet or page left from this row would be taken for the next row's result, since the
    // helpers look at whatever is open.
    closeSheets();
    navigator_->popToRoot();
    settleUi();
  }
  EXPECT_EQ(toolCount("study_and_focus"), 0) << "only the hub counts its tools";
}

// Every studio tool reaches its screen through the shell: a finished screen, a titled page
// for a tool not built yet (carrying the studio's lesson), or the shell's own opener.
TEST_F(ShellToolsTest, EveryStudioToolOpensItsScreenOnTheStudiosLesson) {
  LibraryShell *shell = openShell("teacher");
  TeacherStudioHomePage *first = studio();
  ASSERT_NE(first, nullptr);
  // The lesson is moved to unit 2 of prep1, and the pages below must show exactly these values. A
  // page that fell back to unit 1 would fail.
  runTask(first->state()->updateNextLesson(1, 2, QStringLiteral("prep1")));
  settleUi();
  // The same pointer is expected, not just an equal page: a studio built again on the grade change
  // would have a new address.
  EXPECT_EQ(studio(), first) << "the studio's step makes its grade the preferred one without building the tab again";
  struct Case {
    const char *id;
    QString screen;  // the pushed page's title or "<object name>"; empty: no page is pushed
  };
  // The rows stand in the order of buildAllTools(), and the loop compares the id at each index.
  // The rows with an empty screen, at indexes 9, 15 and 16, push no page of their own and are
  // launched one by one after the loop.
  const Case cases[] = {
      {"prep_plan", QStringLiteral("<classroomPrepStudioPage>")},
      {"unit_capsule", QStringLiteral("<unitRevisionSheetPage>")},
      {"flashcards", QStringLiteral("<classroomPrepStudioPage>")},
      {"question_bank", QStringLiteral("<questionBankHubPage>")},
      {"lesson_games", QStringLiteral("<educationalGamesPage>")},
      {"dictation", QStringLiteral("<vocabularyDictationPage>")},
      {"talking_dict", QStringLiteral("<curriculumTalkingDictionaryPage>")},
      {"exam_skills", QStringLiteral("<examSkillsStudioPage>")},
      {"weekly_assessment", QStringLiteral("<classroomPrepStudioPage>")},
      {"exam_generator", {}},
      {"online_exam_builder", QStringLiteral("<onlineExamBuilderPage>")},
      {"free_exam_builder", QStringLiteral("<freeExamBuilderPage>")},
      {"teacher_bank_codes", QStringLiteral("<teacherBankAndAssignmentsPage>")},
      {"exam_results_remedial", QStringLiteral("<onlineExamsManagerPage>")},
      {"teacher_app_builder", QStringLiteral("<teacherAppBuilderPage>")},
      {"teacher_bookings_wallet", {}},
      {"teacher_groups", {}},
      {"certificates", QStringLiteral("<certificatesAndHonorBoardPage>")},
      {"communication_hub", QStringLiteral("<teacherCommunicationHubPage>")},
      {"schedule_and_qr_cards", QStringLiteral("<teacherScheduleAndCardsPage>")},
      {"teacher_finance", QStringLiteral("<teacherFinanceLedgerPage>")},
      {"smart_librarian", QStringLiteral(u"أمين المكتبة")},
      {"english_dictionary", QStringLiteral("<englishDictionaryPage>")},
      {"study_planners", QStringLiteral("<studyPlannerPage>")},
  };
  // Equal sizes keep at(i) within range. They also make a tool added to the studio fail here until
  // it gets its own row.
  ASSERT_EQ(studio()->buildAllTools().size(), std::size(cases));
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
    const Case &c = cases[i];
    // The studio is looked up again for each row, so no pointer is carried over from before the
    // last return to the root.
    TeacherStudioHomePage *page = studio();
    const StudioToolItem tool = page->buildAllTools().at(i);
    ASSERT_EQ(tool.id, QString::fromLatin1(c.id));
    if (c.screen.isEmpty()) continue;
    page->launchTool(tool);
    // Depth 2 is the root with one page on it. Opening may take a few turns of the event loop, so
    // the depth is waited for before the title is read.
    ASSERT_TRUE(eventually([&] { return navigator_->depth() == 2; })) << c.id;
    EXPECT_EQ(pushedTitle(), c.screen) << c.id;
    QWidget *pushed = navigator_->current();
    // property() gives an invalid value for a name the page does not have, so each of these checks
    // applies just to the pages that carry that property, and the others pass it by.
    if (pushed->property("gradeId").isValid())
      EXPECT_EQ(pushed->property("gradeId").toString(), QStringLiteral("prep1")) << c.id;
    if (pushed->property("unit").isValid()) EXPECT_EQ(pushed->property("unit").toInt(), 2) << c.id;
    if (pushed->property("unitNumber").isValid()) EXPECT_EQ(pushed->property("unitNumber").toInt(), 2) << c.id;
    if (pushed->property("classroomTeamMode").isValid())
      EXPECT_TRUE(pushed->property("classroomTeamMode").toBool()) << c.id;
    // These three pages are asked through their own getters, so their unit is checked even where
    // they offer no property of that name.
    if (auto *revision = qobject_cast<UnitRevisionSheetPage *>(pushed)) EXPECT_EQ(revision->selectedUnitNumber(), 2);
    if (auto *dictation = qobject_cast<VocabularyDictationPage *>(pushed)) EXPECT_EQ(dictation->unitNumber(), 2);
    if (auto *games = qobject_cast<EducationalGamesPage *>(pushed)) {
      EXPECT_EQ(games->selectedGradeId(), QStringLiteral("prep1"));
      EXPECT_EQ(games->selectedUnitNumber(), 2);
      EXPECT_TRUE(games->isTeamMode()) << "the studio opens the games for the classroom";
    }
    navigator_->popToRoot();
    settleUi();
  }

  // The exam generator asks for its template first; the bookings belong to a signed-in
  // account; the groups tool switches the shell to its groups tab.
  studio()->launchTool(studio()->buildAllTools().at(9));
  // Index 9 is "exam_generator". Its selector is searched for from the window, not from the
  // navigator, and Escape is sent to the window the selector is in, which leaves it without a
  // template chosen.
  ASSERT_TRUE(eventually([&] { return navigator_->window()->findChild<ExamTemplateSelectorView *>(); }));
  QTest::keyClick(navigator_->window()->findChild<ExamTemplateSelectorView *>()->window(), Qt::Key_Escape);
  settleUi();
  // Index 15 is "teacher_bookings_wallet". Nobody is signed in here, so a login sheet is expected
  // in place of a page, and the depth stays 1 because a sheet is not pushed on the navigator.
  studio()->launchTool(studio()->buildAllTools().at(15));
  ASSERT_TRUE(
      eventually([&] { return navigator_->findChild<QWidget *>(QStringLiteral("teacherLoginSheet")) != nullptr; }));
  EXPECT_EQ(navigator_->depth(), 1);
  closeSheets();
  settleUi();
  // Index 16 is "teacher_groups". It changes the shell's active tab to 1 and pushes nothing, so
  // the depth stays 1 as well.
  studio()->launchTool(studio()->buildAllTools().at(16));
  EXPECT_EQ(shell->activeTab(), 1);
  EXPECT_EQ(navigator_->depth(), 1);

  // From a category page as well: the page goes first, so the tab is not hidden under it.
  shell->setActiveTab(0);
  // The shell was put back on tab 0 first, otherwise tab 1 at the end would prove nothing. The
  // group holds the groups tool alone, and its button is found by a name that ends in the tool's
  // id.
  studio()->openToolGroupPage(
      StudioToolGroup{.title = QStringLiteral(u"الإدارة"), .tools = {studio()->buildAllTools().at(16)}});
  ASSERT_TRUE(eventually([&] { return pushedTitle() == QStringLiteral("<studioToolGroupPage>"); }));
  QTest::mouseClick(navigator_->current()->findChild<QPushButton *>(QStringLiteral("studioGroupTool_teacher_groups")),
                    Qt::LeftButton);
  // The group page made the depth 2, so a return to 1 shows that it was removed and not merely
  // covered.
  EXPECT_TRUE(eventually([&] { return navigator_->depth() == 1; }));
  EXPECT_EQ(shell->activeTab(), 1);
}

TEST_F(ShellToolsTest, TheSidebarQuickActionsOpenBookingAndTheJoinSheet) {
  openShell("student");
  auto *sidebar = navigator_->findChild<DesktopSidebar *>();
  ASSERT_NE(sidebar, nullptr);
  // The sidebar's signal is emitted directly in place of a press. The booking page is expected at
  // once, without settling, while the join sheet below is given time to open.
  emit sidebar->bookTeacherRequested();
  EXPECT_EQ(pushedTitle(), QStringLiteral("<bookTeacherPage>"));
  navigator_->popToRoot();
  emit sidebar->joinExamByCodeRequested();
  settleUi();
  EXPECT_EQ(sheetTitle(), QStringLiteral("<onlineExamJoinSheet>"));
  // The join sheet lies over the root and is no page of the navigator, so the depth has not
  // changed.
  EXPECT_EQ(navigator_->depth(), 1);
}

// The first code entry a student finds, the sidebar's "دخول اختبار بالكود", takes a coded
// assignment's code as well as an exam's: the teacher's dictation opens with the signed-in
// student's name, read from the cloud as on the student's own computer. A code of the
// assignment's form that names nothing says so.
TEST_F(ShellToolsTest, TheSidebarsCodeEntryOpensACodedAssignmentInTheStudentsName) {
  assignment_code_entry::install();
  const CreatedAssignment made = runTask(InteractiveAssignmentService::createAssignment(
      QStringLiteral("prep1"), AssignmentTaskType::dictation, QStringLiteral("Mr. Adel"), QStringLiteral("Unit 1"), 1));
  // The code is looked up in the cloud later, so the test has no meaning unless the assignment was
  // published there.
  ASSERT_TRUE(made.published);
  Preferences::remove(InteractiveAssignmentService::cacheKey);  // the student's computer holds no copy
  runTask(StudentAuthService::saveQuickStudentProfile(allGradeOptions().front(), QStringLiteral(u"ليلى أحمد")));
  openShell("student");
  auto *sidebar = navigator_->findChild<DesktopSidebar *>();
  // Opens the join sheet, types the code and presses Enter, as a student would. A missing sheet is
  // reported with EXPECT, because ASSERT returns without a value and cannot be used in a lambda
  // that returns one. The cast on the null return gives both returns the same type.
  const auto enter = [&](const QString &code) {
    emit sidebar->joinExamByCodeRequested();
    settleUi();
    auto *sheet = navigator_->findChild<OnlineExamJoinByCodeSheet *>();
    EXPECT_NE(sheet, nullptr);
    if (!sheet) return static_cast<OnlineExamJoinByCodeSheet *>(nullptr);
    auto *field = sheet->findChild<QLineEdit *>(QStringLiteral("examCodeInput"));
    QTest::keyClicks(field, code);
    QTest::keyClick(field, Qt::Key_Return);  // Enter in the code's field opens it
    return sheet;
  };

  // The sheet may be deleted while the test waits, and a QPointer then turns null. The condition
  // below reads as false in that case instead of touching a deleted sheet.
  QPointer<OnlineExamJoinByCodeSheet> wrong = enter(QStringLiteral("zzzz99"));
  ASSERT_TRUE(eventually([&] { return wrong && !wrong->errorText().isEmpty(); }));
  EXPECT_EQ(wrong->errorText(), QStringLiteral(u"لم يتم العثور على اختبار أو واجب بهذا الكود"));
  closeSheets();

  // The code is typed in lower case, while the join page's field must show it as it was made, so
  // the case a student types does not matter.
  enter(made.assignment.code.toLower());
  ASSERT_TRUE(eventually([&] { return pushedTitle() == QStringLiteral("<vocabularyDictationPage>"); }));
  // Three levels: the root, the join page that took the code, and the dictation on top of it.
  EXPECT_EQ(navigator_->depth(), 3) << "the join page under its dictation";
  EXPECT_TRUE(eventually([&] { return navigator_->findChildren<OnlineExamJoinByCodeSheet *>().isEmpty(); }));
  // The join page lies under the dictation but still exists, so its fields can be read to see
  // which name and code it was given.
  auto *joined = navigator_->findChild<TeacherBankAndAssignmentsPage *>();
  ASSERT_NE(joined, nullptr);
  EXPECT_EQ(joined->nameField()->text(), QStringLiteral(u"ليلى أحمد"));
  EXPECT_EQ(joined->codeField()->text(), made.assignment.code);
  // The entry point installed at the start is static. Left in place, it would go on answering
  // codes in the tests that follow.
  OnlineExamJoinByCodeSheet::setOtherCodeEntry(nullptr);
  StudentAuthService::resetForTesting();
}
