// The teacher's studio tab and the screens it opens: the shell's own openers for what the
// shell owns, and pages the studio pushes itself (titled stand-ins for tools not built yet).

#include "academy_screens/teacher_app_builder_page.h"
#include "booking_screens/teacher_bookings_page.h"
#include "classroom_prep_screens/classroom_prep_studio_page.h"
#include "platform/core/detached_task.h"
#include "platform/ui/navigator.h"
#include "shell/library_shell.h"
#include "shell/screen_openers.h"
#include "shell/root_screen.h"
#include "studio_screens/teacher_studio_home_page.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_groups_screens/group_companion_screens.h"
#include "teacher_groups_screens/teacher_groups_page.h"

QWidget *ShellScreenOpeners::teacherStudioTab() {
  ShellScreenOpeners *self = this;
  QPointer<LibraryShell> shell = shell_;
  TeacherStudioHomeInputs in;
  in.onOpenExamGenerator = [self](std::optional<QString> gradeId, std::optional<int> unitNumber) {
    runDetached(self->openAiExamGeneratorPage(std::move(gradeId), unitNumber));
  };
  in.onOpenFreeExamBuilder = [self] { runDetached(self->openFreeExamBuilderPage()); };
  in.onOpenOnlineExamBuilder = [self] { runDetached(self->openOnlineExamBuilderPage()); };
  in.onOpenOnlineExamsManager = [self] { self->openOnlineExamsManagerPage(); };
  in.onOpenSmartTeacher = [self] { self->openAiSmartTeacherPage(); };
  in.onOpenStudyPlanners = [self] { self->openStudyPlannersPage(); };
  in.onOpenMyProfile = [self] { self->openCurrentTeacherPersonalProfile(); };
  // The groups are a tab of the shell, under whatever the studio pushed (a category page):
  // those pages go first, or the tab would open hidden under them.
  in.onOpenGroupsTab = [shell] {
    if (!shell) return;
    if (Navigator *navigator = Navigator::root()) navigator->popToRoot();
    shell->setActiveTab(1);
  };

  TeacherStudioHomeInputs::Screens &s = in.screens;
  // The requests belong to a signed-in account: without one the shell asks for a sign-in first
  // and opens the page itself.
  s.bookingsAndWallet = [self]() -> QWidget * {
    if (TeacherAuthService::isLoggedIn()) return new TeacherBookingsAndWalletPage;
    self->openTeacherBookingsPage();
    return nullptr;
  };
  s.appBuilder = [] { return new TeacherAppBuilderPage; };
  s.scheduleAndCards = [](int tab, int view) {
    return groupCompanionPage(
        {.screen = GroupCompanionScreen::scheduleAndCards, .initialTab = tab, .scheduleMode = view});
  };
  s.communicationHub = [] { return groupCompanionPage({.screen = GroupCompanionScreen::communicationHub}); };
  s.financeLedger = [] { return groupCompanionPage({.screen = GroupCompanionScreen::financeLedger}); };
  s.bankAndAssignments = [](int tab) { return teacherBankAndAssignmentsPage(tab, false); };
  s.classroomPrepStudio = [](int tab, const QString &gradeId, int unit, int lesson, int week) -> QWidget * {
    return new ClassroomPrepStudioPage(
        {.initialTab = tab, .gradeId = gradeId, .unit = unit, .lesson = lesson, .week = week});
  };
  s.unitRevisionSheet = unitRevisionSheetPage;
  s.vocabularyDictation = vocabularyDictationPage;
  s.examSkillsStudio = examSkillsStudioPage;
  s.questionBankHub = questionBankHubPage;
  s.educationalGames = [](const QString &gradeId, int unit, int lesson, std::optional<QString> groupId) {
    return educationalGamesPage({.gradeId = gradeId,
                                 .unitNumber = unit,
                                 .lessonNumber = lesson,
                                 .groupId = std::move(groupId),
                                 .classroomTeamMode = true});
  };
  s.talkingDictionary = talkingDictionaryPage;
  s.englishDictionary = englishDictionaryPage;
  s.certificates = certificatesAndHonorBoardPage;
  s.teacherGroups = [](const QString &groupId) -> QWidget * {
    TeacherGroupsPageInputs inputs;
    inputs.initialGroupId = groupId;
    inputs.pushed = true;
    inputs.companionScreens = groupCompanionPage;
    return new TeacherGroupsPage(std::move(inputs));
  };
  return new TeacherStudioHomePage(std::move(in));
}
