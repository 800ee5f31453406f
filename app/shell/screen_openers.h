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
#include <optional>

#include "student_screens/student_study_cockpit.h"

class LibraryShell;
class QWidget;

class ShellScreenOpeners {
 public:
  explicit ShellScreenOpeners(LibraryShell *shell) : shell_(shell) {}

  // The three teacher exam screens: the role message for anybody else.
  QCoro::Task<> _openAiExamGeneratorPage(std::optional<QString> gradeId = std::nullopt,
                                         std::optional<int> unitNumber = std::nullopt);
  QCoro::Task<> _openFreeExamBuilderPage();
  QCoro::Task<> _openOnlineExamBuilderPage();
  // Teachers get their exams list; anybody else the join-by-code sheet, without a message.
  void _openOnlineExamsManagerPage();
  // The teacher's publish screen, from the account page, the library tab and the community header.
  static void _openTeacherPublishScreen();

  void _openAiSmartTeacherPage(std::optional<QString> initialPrompt = std::nullopt,
                               std::optional<QString> initialRole = std::nullopt);
  void _openQuizzesPage();
  void _openExamSkillsStudioPage(const QString &gradeId, int unitNumber);
  void _openUnitRevisionSheetPage(const QString &gradeId, int unitNumber);
  void _openEducationalGamesPage(const QString &gradeId, int unitNumber);
  void _openVocabularyDictationPage(const QString &gradeId, int unitNumber);
  void _openCertificatesAndHonorBoardPage();
  void _openStudyPlannersPage();
  void _openTeacherBankAndAssignmentsPage();
  void _openBookTeacherPage();
  void _openTeachersDirectoryPage();
  void _openQuestionBankHubPage(const QString &gradeId);
  void _openStudyTimerPage();
  void _openTalkingDictionaryPage();
  void _openEnglishDictionaryPage();
  void _showOnlineExamJoinByCodeSheet();

  // Openers whose screens belong to the library page, the account page and the link router.
  void _openTeacherAcademyPortal();
  void _openDownloads();
  // A teacher's page by the author name of library files and posts (tab 3: testimonials).
  void _openTeacherPage(const QString &teacherName, int initialTab = 0);
  void _openWordbookModal();
  // The signed-in teacher's own page, after a sign-in when nobody is signed in.
  void _openCurrentTeacherPersonalProfile();

  // The parent hub, which no navigation of the shell opens, and the activity on this device.
  void _openParentHubPage();
  void _openParentActivityDashboardPage();

  QCoro::Task<> _showStudyAndFocusChooserSheet();
  QCoro::Task<> _showCodeEntryChooserSheet();

  // The student's tools hub (student tab 2), rebuilt whenever the downloads count changes.
  QWidget *_toolsHubPage();
  // The teacher's studio (teacher tab 0), built once with the shell's body.
  QWidget *_teacherStudioTab();

 private:
  QPointer<LibraryShell> shell_;
  ScrollPositionKeeper toolsHubScroll_;
};
