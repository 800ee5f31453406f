// The home shell's openers: one operation per tool screen, which checks the role where the
// screen is for teachers only, prepares what the screen needs and pushes it on the root
// navigator. Also the two tool tabs and the two chooser sheets that lead to the openers.
//
// The asynchronous openers keep only the shell's guarded pointer across their waits: the
// shell, and this object with it, may be gone when a wait ends.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "student_screens/student_study_cockpit.h"

class LibraryShell;
class QWidget;
struct GroupCompanionRequest;

struct EducationalGamesRequest {
  QString gradeId;
  int unitNumber = 1;
  std::optional<int> lessonNumber;
  std::optional<QString> groupId;
  bool classroomTeamMode = false;
  std::optional<QString> assignmentCode;
  std::optional<QString> studentName;
};

class ShellScreenOpeners {
 public:
  explicit ShellScreenOpeners(LibraryShell *shell) : shell_(shell) {}

  // The three teacher exam screens: the role message for anybody else.
  QCoro::Task<> openAiExamGeneratorPage(std::optional<QString> gradeId = std::nullopt,
                                        std::optional<int> unitNumber = std::nullopt);
  QCoro::Task<> openFreeExamBuilderPage();
  QCoro::Task<> openOnlineExamBuilderPage();
  // Teachers get their exams list; anybody else the join-by-code sheet, without a message.
  void openOnlineExamsManagerPage();
  // The teacher's publish screen, from the account page, the library tab and the community header.
  static void openTeacherPublishScreen();

  void openAiSmartTeacherPage(std::optional<QString> initialPrompt = std::nullopt,
                              std::optional<QString> initialRole = std::nullopt);
  // The AI teacher's way to the exam generator (the template chooser first when asked), also
  // for the chats other areas open without the shell.
  std::function<void(bool chooseTemplate)> examGeneratorOpener();
  void openQuizzesPage();
  // The tool screens as pages, for the openers below and for the studio, which pushes them
  // itself to refresh its figures when they close.
  static QWidget *examSkillsStudioPage(const QString &gradeId, int unitNumber);
  static QWidget *unitRevisionSheetPage(const QString &gradeId, int unitNumber);
  static QWidget *educationalGamesPage(const EducationalGamesRequest &request);
  static QWidget *vocabularyDictationPage(const QString &gradeId, int unitNumber);
  static QWidget *certificatesAndHonorBoardPage();
  // In student mode the signed-in student's name is filled in, and a code given is joined.
  static QWidget *teacherBankAndAssignmentsPage(int initialTab, bool studentMode, const QString &assignmentCode = {});
  static QWidget *questionBankHubPage(const QString &gradeId);
  static QWidget *talkingDictionaryPage();
  static QWidget *englishDictionaryPage();
  // The groups page's companions (fee ledger, schedule and cards, message centre).
  static QWidget *groupCompanionPage(const GroupCompanionRequest &request);
  void openExamSkillsStudioPage(const QString &gradeId, int unitNumber);
  void openUnitRevisionSheetPage(const QString &gradeId, int unitNumber);
  void openEducationalGamesPage(const QString &gradeId, int unitNumber);
  void openVocabularyDictationPage(const QString &gradeId, int unitNumber);
  void openCertificatesAndHonorBoardPage();
  void openStudyPlannersPage();
  void openTeacherBankAndAssignmentsPage();
  void openBookTeacherPage();
  // The signed-in teacher's booking requests (signing in first when nobody is).
  void openTeacherBookingsPage();
  void openTeachersDirectoryPage();
  void openQuestionBankHubPage(const QString &gradeId);
  void openStudyTimerPage();
  void openTalkingDictionaryPage();
  void openEnglishDictionaryPage();
  void showOnlineExamJoinByCodeSheet();

  // Openers whose screens belong to the library page, the account page and the link router.
  void openTeacherAcademyPortal();
  // A teacher's academy full-screen, by slug, id or link, with a student's code and a tool to
  // open once it shows.
  static void openAcademyPortal(std::optional<QString> teacherSlug = std::nullopt,
                                std::optional<QString> studentCode = std::nullopt,
                                std::optional<QString> initialTool = std::nullopt);
  // The student's and parent's my-teacher tab (student tab 3), on the section asked for (none:
  // the hub's own choice).
  QWidget *myTeacherTab(std::optional<int> section = std::nullopt);
  // The learning tools and the booking page the academy portal opens; installed once.
  void installAcademyHooks();
  // Finished games opened for a coded assignment record their stars there.
  static void installGameResultHook();
  void openDownloads();
  // A teacher's page by the author name of library files and posts (tab 3: testimonials).
  void openTeacherPage(const QString &teacherName, int initialTab = 0);
  void openWordbookModal();
  // The signed-in teacher's own page, after a sign-in when nobody is signed in.
  void openCurrentTeacherPersonalProfile();

  // The activity recorded on this device. Its mastered-word card counts the wordbook's review statuses.
  static void openParentActivityDashboardPage();

  // The screens the study tools lead to, for the study tools' screens to open.
  void installStudyScreenHooks();

  QCoro::Task<> showStudyAndFocusChooserSheet();
  QCoro::Task<> showCodeEntryChooserSheet();

  // The student's tools hub (student tab 2), rebuilt whenever the downloads count changes.
  QWidget *toolsHubPage();
  // The teacher's studio (teacher tab 0), built once with the shell's body.
  QWidget *teacherStudioTab();
  // The teacher's groups (teacher tab 1).
  QWidget *teacherGroupsTab();

 private:
  QPointer<LibraryShell> shell_;
  ScrollPositionKeeper toolsHubScroll_;
};
