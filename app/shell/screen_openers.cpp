/*
 * Opens the app's tool screens from the home shell. A typical opener checks the role or sign-in,
 * waits for what the screen needs, fills an inputs struct with data and callbacks, and pushes the
 * new page through root_screen. The static page builders only construct, so a caller can push the
 * page itself. Callbacks and coroutines hold the shell through a QPointer and test it again after
 * a wait, because the shell can close meanwhile. The hooks registered here must be in place before
 * the screens that use them run.
 */
#include "library/downloads_service.h"
#include "library_screens/downloads_page.h"
#include "library_screens/library_page_state.h"
#include "library_screens/teacher_publish_screen.h"
#include "platform/core/detached_task.h"
#include "platform/ui/navigator.h"
#include "shell/screen_openers.h"

#include "ai_teacher/ai_smart_teacher_page.h"
#include "assignments_screens/teacher_bank_and_assignments_page.h"
#include "booking_screens/book_teacher_page.h"
#include "booking_screens/teacher_bookings_page.h"
#include "curriculum/question_bank_hub_service.h"
#include "dictionary_screens/curriculum_talking_dictionary_page.h"
#include "dictionary_screens/english_dictionary_page.h"
#include "dictionary_screens/wordbook_modal_sheet.h"
#include "dictionary/wordbook_service.h"
#include "exam_document/exam_document_content.h"
#include "exam_editors/section_editor_factory.h"
#include "exam_generator/ai_exam_generator_page.h"
#include "exam_generator/free_exam_hand_over.h"
#include "free_exam/free_exam_builder_page.h"
#include "assignments/interactive_assignment_service.h"
#include "games/game_result_report.h"
#include "games_screens/educational_games_page.h"
#include "online_exam_screens/online_exam_builder_page.h"
#include "online_exam_screens/online_exam_join_by_code_sheet.h"
#include "online_exam_screens/online_exam_result_review_tab.h"
#include "online_exam_screens/online_exam_result_tabs.h"
#include "online_exam_screens/online_exam_take_page.h"
#include "online_exam_screens/online_exam_take_route.h"
#include "online_exam_screens/online_exam_teacher_analytics_tab.h"
#include "online_exam_screens/online_exams_manager_page.h"
#include "exam_pdf_ui/exam_template_selector_dialog.h"
#include "exam_skills/exam_skills_studio_page.h"
#include "platform/core/detached_task.h"
#include "platform/ui/snack_bar.h"
#include "services/grade_preference_service.h"
#include "shell/assignment_code_entry.h"
#include "shell/library_shell.h"
#include "shell/screen_hand_overs.h"
#include "shell/root_screen.h"
#include "services/user_role_service.h"
#include "student_screens/parent_activity_dashboard_page.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_login_sheet.h"
#include "teacher_profile_screens/teacher_directory_page.h"
#include "teacher_profile_screens/teacher_profile_page.h"
#include "worksheets/certificates_and_honor_board_page.h"
#include "worksheets/unit_revision_sheet_page.h"
#include "worksheets/vocabulary_dictation_page.h"

namespace {
// Role messages stay up for 4000 ms, that is four seconds.
constexpr int kRoleMessageMs = 4000;

// Gives the teacher openers one line to stop on: a teacher passes silently, anybody else sees the
// message and the caller must return on false.
bool isTeacherOrSay(const QString &message) {
  if (UserRoleService::isTeacher()) return true;
  SnackBar::show(message, SnackBarKind::info, kRoleMessageMs);
  return false;
}

// The teacher exam screens read merged units, so the merge is awaited before they open.
QCoro::Task<bool> mergeBanksWhileShown(QPointer<LibraryShell> shell) {
  // The shell is tested only after the merge, since it can close while the merge runs; on false
  // the caller must neither touch the shell nor push a screen.
  co_await QuestionBankHubService::ensureExamBankMerged();
  co_return !shell.isNull();
}

// A teacher page over the shell's loaded files, its favourites kept in the shell.
TeacherProfilePageInputs teacherPageInputs(const QPointer<LibraryShell> &shell, const QString &teacherName) {
  // The shell is read here without a test, so callers must have checked it in the same run, with
  // no wait in between.
  TeacherProfilePageInputs inputs;
  inputs.teacherName = teacherName;
  inputs.posts = shell->posts();
  inputs.favoriteIds = shell->favoriteIds();
  // The page sits on the root navigator and can call back after the shell has gone, so the
  // callback tests the guard on each use.
  inputs.onToggleFavorite = [shell](const Post &post) {
    if (shell) shell->toggleFavorite(post.id);
  };
  return inputs;
}
}  // namespace

// Runs in a fixed order: role, bank merge, template choice, then inputs. The grade and unit come
// by value, so they stay in the coroutine's frame through both waits.
QCoro::Task<> ShellScreenOpeners::openAiExamGeneratorPage(std::optional<QString> gradeId,
                                                          std::optional<int> unitNumber) {
  if (!isTeacherOrSay(QStringLiteral(u"منشئ الامتحانات مخصص للمعلمين فقط."))) co_return;
  // Copied before the first wait because this object goes with the shell; from here on the code
  // uses the local guard and no member.
  QPointer<LibraryShell> shell = shell_;
  if (!co_await mergeBanksWhileShown(shell)) co_return;
  const std::optional<ExamTemplateType> chosen = co_await ExamTemplateSelectorDialog::show(shell);
  // Closing the chooser without a choice ends the opening, and so does a shell that closed while
  // the chooser was up.
  if (!chosen || !shell) co_return;

  AiExamGeneratorInputs inputs;
  // The account's own name: the claimed library name is for the teacher's public page.
  if (const auto &teacher = TeacherAuthService::currentProfileNotifier().value())
    inputs.teacherName = teacher->displayName;
  // The first grade found wins: the caller's, then the library's filter, then the stored
  // preference. Called with "g7" while the library shows "g8", the generator gets "g7"; called
  // without a grade it gets "g8". With none of the three the grade stays unset.
  if (gradeId) {
    inputs.gradeId = gradeId;
  } else if (const auto &libraryGrade = shell->libraryState().filter().gradeId) {
    // The grade the library tab shows: a teacher's pick there, a student's preferred grade.
    inputs.gradeId = libraryGrade;
  } else if (const auto &preferred = GradePreferenceService::currentGradeNotifier().value()) {
    inputs.gradeId = preferred->gradeId;
  }
  inputs.unitNumber = unitNumber;
  inputs.initialTemplate = chosen;
  inputs.sectionEditors = exam_editors::sectionEditorHooks();
  root_screen::push(new AiExamGeneratorPage(std::move(inputs)));
}

// The member guard is read before the wait begins, and after it nothing of this object is used, so
// the opener can finish even if the object has gone.
QCoro::Task<> ShellScreenOpeners::openFreeExamBuilderPage() {
  if (!isTeacherOrSay(QStringLiteral(u"محرر بناء الاختبار الحر مخصص للمعلمين فقط."))) co_return;
  if (!co_await mergeBanksWhileShown(shell_)) co_return;
  root_screen::push(new FreeExamBuilderPage());
}

// The two lambdas capture nothing, so these hooks depend on no particular shell and stay usable
// when one is closed and another built.
void installScreenHandOvers() {
  // The generator pushes the builder over itself with its exam carried over; nothing comes back.
  free_exam_hand_over::install([](const ExamDocumentContent &document) {
    root_screen::push(new FreeExamBuilderPage(FreeExamProject::fromExamDocumentContent(document)));
  });
  // Every way into a published exam ends on the take screen.
  online_exam_take_route::install(
      [](const OnlineExamTakeRequest &request) { root_screen::push(new OnlineExamTakePage(request)); });
  // Its results show the corrected answers and the owner's analytics.
  online_exam_result_tabs::installMyResultTab(online_exam_result_review::build);
  online_exam_result_tabs::installAnalyticsTab(online_exam_teacher_analytics::build);
}

QCoro::Task<> ShellScreenOpeners::openOnlineExamBuilderPage() {
  if (!isTeacherOrSay(QStringLiteral(u"إنشاء الاختبارات الإلكترونية مخصص للمعلمين فقط."))) co_return;
  if (!co_await mergeBanksWhileShown(shell_)) co_return;
  root_screen::push(new OnlineExamBuilderPage());
}

// The role is read at each call, so the same button leads to the list or to the sheet according to
// who is using the app at that moment.
void ShellScreenOpeners::openOnlineExamsManagerPage() {
  if (!UserRoleService::isTeacher()) {
    showOnlineExamJoinByCodeSheet();
    return;
  }
  root_screen::push(new OnlineExamsManagerPage());
}

// The shell is optional here: without one the page still opens, only with no files or favourites
// passed to it.
void ShellScreenOpeners::openAiSmartTeacherPage(std::optional<QString> initialPrompt,
                                                std::optional<QString> initialRole) {
  AiSmartTeacherInputs inputs;
  if (shell_) {
    inputs.posts = shell_->posts();
    inputs.favoriteIds = shell_->favoriteIds();
  }
  inputs.initialPrompt = std::move(initialPrompt);
  inputs.initialRole = std::move(initialRole);
  QPointer<LibraryShell> shell = shell_;
  // The second argument is ignored; a file opens through the shell's own file page, and nothing
  // happens once the shell has gone.
  inputs.openFile = [shell](const Post &post, bool) {
    if (shell) shell->openFilePage(post);
  };
  inputs.openExamGenerator = examGeneratorOpener();
  root_screen::push(new AiSmartTeacherPage(std::move(inputs)));
}

// The returned function keeps both this object and the shell's guard. The guard must be tested
// first, because the object goes with the shell and may be used only while the guard holds.
std::function<void(bool)> ShellScreenOpeners::examGeneratorOpener() {
  QPointer<LibraryShell> shell = shell_;
  return [this, shell](bool chooseTemplate) {
    if (!shell) return;
    // With true the full opener runs, with its role check, merge, template chooser and grade
    // choice; with false the generator opens after the merge alone, with no grade, unit or
    // template set.
    if (chooseTemplate) {
      runDetached(openAiExamGeneratorPage());
      return;
    }
    // No inputs of the exam; the section editors are the screen's own and come every way in.
    runDetached([](QPointer<LibraryShell> shell) -> QCoro::Task<> {
      // The guard arrives as a parameter, not a capture: parameters are kept in the coroutine's
      // frame, while captures would go with the temporary lambda at the first wait.
      if (!co_await mergeBanksWhileShown(shell)) co_return;
      AiExamGeneratorInputs inputs;
      inputs.sectionEditors = exam_editors::sectionEditorHooks();
      root_screen::push(new AiExamGeneratorPage(std::move(inputs)));
    }(shell));
  };
}

void ShellScreenOpeners::openTeacherPublishScreen() { root_screen::push(new TeacherPublishScreen); }

// Builds the page without showing it. The caller has to push it, as the opener below does, or
// delete it.
QWidget *ShellScreenOpeners::examSkillsStudioPage(const QString &gradeId, int unitNumber) {
  return new ExamSkillsStudioPage(0, gradeId, unitNumber);
}

void ShellScreenOpeners::openExamSkillsStudioPage(const QString &gradeId, int unitNumber) {
  root_screen::push(examSkillsStudioPage(gradeId, unitNumber));
}

QWidget *ShellScreenOpeners::unitRevisionSheetPage(const QString &gradeId, int unitNumber) {
  return new UnitRevisionSheetPage(gradeId, unitNumber);
}

void ShellScreenOpeners::openUnitRevisionSheetPage(const QString &gradeId, int unitNumber) {
  root_screen::push(unitRevisionSheetPage(gradeId, unitNumber));
}

QWidget *ShellScreenOpeners::certificatesAndHonorBoardPage() {
  return new CertificatesAndHonorBoardPage(CertificatesPageInputs{.initialTab = 0});
}

void ShellScreenOpeners::openCertificatesAndHonorBoardPage() { root_screen::push(certificatesAndHonorBoardPage()); }

// Translates a request into the page's inputs; optional fields left empty in the request reach the
// page empty.
QWidget *ShellScreenOpeners::educationalGamesPage(const EducationalGamesRequest &request) {
  EducationalGamesPageInputs inputs;
  // Trimming is only for the test. A grade of spaces leaves the page's own default in place, while
  // " g7 " is passed on with its spaces.
  if (!request.gradeId.trimmed().isEmpty()) inputs.gradeId = request.gradeId;
  inputs.unitNumber = request.unitNumber;
  inputs.lessonNumber = request.lessonNumber;
  inputs.preferredGroupId = request.groupId;
  inputs.teamMode = request.classroomTeamMode;
  inputs.assignmentCode = request.assignmentCode;
  inputs.studentName = request.studentName;
  return new EducationalGamesPage(std::move(inputs));
}

// Replaces the reporter's hook with one that answers with the assignment service's own result. The
// report is taken by value so that its code, name and score last until the recording ends.
void ShellScreenOpeners::installGameResultHook() {
  GameResultReporter::setHook([](GameResultReport report) -> QCoro::Task<bool> {
    co_return co_await InteractiveAssignmentService::recordGameResult(report.assignmentCode, report.studentName,
                                                                      report.score);
  });
}

void ShellScreenOpeners::openEducationalGamesPage(const QString &gradeId, int unitNumber) {
  // Fields not named keep the request's defaults: no lesson, group or student, no team mode, and
  // no assignment code.
  root_screen::push(educationalGamesPage({.gradeId = gradeId, .unitNumber = unitNumber}));
}

QWidget *ShellScreenOpeners::vocabularyDictationPage(const QString &gradeId, int unitNumber) {
  return new VocabularyDictationPage({.gradeId = gradeId, .unitNumber = unitNumber});
}

void ShellScreenOpeners::openVocabularyDictationPage(const QString &gradeId, int unitNumber) {
  root_screen::push(vocabularyDictationPage(gradeId, unitNumber));
}

// Static, so it uses nothing of the shell and can also serve callers that have no openers object.
QWidget *ShellScreenOpeners::teacherBankAndAssignmentsPage(int initialTab, bool studentMode,
                                                           const QString &assignmentCode) {
  TeacherBankAndAssignmentsInputs inputs;
  inputs.initialTab = initialTab;
  inputs.studentMode = studentMode;
  // Outside student mode the name stays unset, so a teacher's view carries no student identity.
  if (studentMode) inputs.studentName = assignment_code_entry::signedInStudentName();
  inputs.assignmentCode = assignmentCode;
  // A games challenge opens the games page with the code and the name it records under.
  inputs.gamesPage = [](const AssignmentGamesLaunch &launch) {
    return educationalGamesPage({.gradeId = launch.gradeId,
                                 .unitNumber = launch.unitNumber,
                                 .assignmentCode = launch.assignmentCode,
                                 .studentName = launch.studentName});
  };
  return new TeacherBankAndAssignmentsPage(std::move(inputs));
}

// Opens on tab 1 in student mode with an empty code, whoever calls it, as the role is not looked
// at.
void ShellScreenOpeners::openTeacherBankAndAssignmentsPage() {
  root_screen::push(teacherBankAndAssignmentsPage(1, true));
}

void ShellScreenOpeners::openBookTeacherPage() {
  ShellScreenOpeners *self = this;
  BookTeacherPageInputs inputs;
  // The portal opener is static, so this callback needs neither the shell nor this object.
  inputs.openAcademy = [](const QString &slug, const QString &code) { openAcademyPortal(slug, code); };
  inputs.openTeacherPage = [self](const QString &teacherName) { self->openTeacherPage(teacherName); };
  root_screen::push(new BookTeacherPage(std::move(inputs)));
}

// Runs detached so that the caller returns at once while the sign-in sheet may still be open. A
// teacher already signed in goes straight to the page.
void ShellScreenOpeners::openTeacherBookingsPage() {
  // The guard is handed in as an argument so that the coroutine owns its copy; a captured one
  // would not outlast the first wait.
  runDetached([](QPointer<LibraryShell> shell) -> QCoro::Task<> {
    if (!shell) co_return;
    if (!TeacherAuthService::isLoggedIn()) {
      const bool signedIn = co_await TeacherLoginSheet::show(shell);
      // Both are tested after the sheet closes: the shell may have gone behind it, or the user may
      // have left without signing in.
      if (!shell || !signedIn) co_return;
    }
    root_screen::push(new TeacherBookingsAndWalletPage);
  }(shell_));
}

void ShellScreenOpeners::openTeachersDirectoryPage() {
  // The directory takes its posts and favourites from the shell, so without one there is nothing
  // to list and no page opens.
  if (!shell_) return;
  const QPointer<LibraryShell> shell = shell_;
  TeachersDirectoryInputs inputs;
  inputs.posts = shell_->posts();
  inputs.favoriteIds = shell_->favoriteIds();
  inputs.onToggleFavorite = [shell](const Post &post) {
    if (shell) shell->toggleFavorite(post.id);
  };
  // Goes through the shell to reach the openers instead of keeping this object, so a single guard
  // covers both.
  inputs.openBookTeacher = [shell] {
    if (shell) shell->openers().openBookTeacherPage();
  };
  inputs.openPublishScreen = [] { openTeacherPublishScreen(); };
  root_screen::push(new TeachersDirectoryPage(std::move(inputs)));
}

void ShellScreenOpeners::openQuestionBankHubPage(const QString &gradeId) {
  root_screen::push(questionBankHubPage(gradeId));
}

QWidget *ShellScreenOpeners::talkingDictionaryPage() { return new CurriculumTalkingDictionaryPage; }

void ShellScreenOpeners::openTalkingDictionaryPage() { root_screen::push(talkingDictionaryPage()); }

QWidget *ShellScreenOpeners::englishDictionaryPage() { return new EnglishDictionaryPage; }

void ShellScreenOpeners::openEnglishDictionaryPage() { root_screen::push(englishDictionaryPage()); }

void ShellScreenOpeners::showOnlineExamJoinByCodeSheet() {
  if (shell_) runDetached(OnlineExamJoinByCodeSheet::show(shell_));
}

void ShellScreenOpeners::openTeacherAcademyPortal() { openAcademyPortal(); }

// Pushes the page after tying a refresh of the shell's download state to the page's end.
void ShellScreenOpeners::openDownloads() {
  auto *page = new DownloadsPage;
  // Back in the library, the badges follow what was deleted here.
  QPointer<LibraryShell> shell = shell_;
  // The refresh runs when the page is deleted, not merely covered by another screen. The lambda
  // touches only the shell, since the page is already being destroyed, and tests it because the
  // shell may go first.
  QObject::connect(page, &QObject::destroyed, [shell] {
    if (shell) runDetached(shell->refreshDownloads());
  });
  Navigator::root()->push(page);
}

void ShellScreenOpeners::openTeacherPage(const QString &teacherName, int initialTab) {
  // Both are checked before anything is built: the inputs read the shell directly, and a page made
  // without a navigator would have no owner.
  if (!shell_ || !Navigator::root()) return;
  TeacherProfilePageInputs inputs = teacherPageInputs(shell_, teacherName);
  inputs.initialTab = initialTab;
  Navigator::root()->push(new TeacherProfilePage(std::move(inputs)));
}

void ShellScreenOpeners::openWordbookModal() {
  if (shell_) runDetached(WordbookModalSheet::show(shell_));
}

// Signs in first if needed, then works out the name to show and opens the teacher page tied to the
// account's uid, which the opener by name leaves unset.
void ShellScreenOpeners::openCurrentTeacherPersonalProfile() {
  runDetached([](QPointer<LibraryShell> shell) -> QCoro::Task<> {
    if (!shell) co_return;
    if (!TeacherAuthService::isLoggedIn()) {
      const bool signedIn = co_await TeacherLoginSheet::show(shell);
      if (!shell || !signedIn) co_return;
    }
    const auto user = TeacherAuthService::currentUser();
    // Held by reference, which is fine only while no wait comes between this line and the last use
    // of the profile.
    const auto &profile = TeacherAuthService::currentProfileNotifier().value();
    if (!user) co_return;
    QString name;
    // The claimed name comes first, then the display name, both trimmed. A claimed name of spaces
    // with the display name " Teacher One " gives "Teacher One"; with no profile or two blank
    // names the general title below is used.
    if (profile)
      name = !profile->claimedTeacherName.trimmed().isEmpty() ? profile->claimedTeacherName.trimmed()
                                                              : profile->displayName.trimmed();
    if (name.isEmpty()) name = QStringLiteral(u"معلم لغة إنجليزية");
    TeacherProfilePageInputs inputs = teacherPageInputs(shell, name);
    inputs.accountUid = user->uid;
    if (Navigator::root()) Navigator::root()->push(new TeacherProfilePage(std::move(inputs)));
  }(shell_));
}

void ShellScreenOpeners::openParentActivityDashboardPage() {
  // The function itself is passed, not its result, so the statuses are not read here but when the
  // page calls it.
  root_screen::push(new ParentActivityDashboardPage(&SpacedRepetitionService::getStatuses));
}
