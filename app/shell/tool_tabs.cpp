// The two tool tabs of the home shell: the student's tools hub and the teacher's studio.
#include <QVBoxLayout>

#include "curriculum/comprehensive_curriculum_bank.h"
#include "curriculum/curriculum_map_service.h"
#include "library/downloads_service.h"
#include "platform/detached_task.h"
#include "shell/app_analytics_service.h"
#include "shell/library_shell.h"
#include "shell/screen_openers.h"
#include "shell/services/grade_preference_service.h"
#include "shell/teacher_studio_home_page.h"

namespace {
// Every tool of the hub is counted under its key before it opens; the count is not awaited.
std::function<void()> counted(const char *key, std::function<void()> open) {
  return [key, open = std::move(open)] {
    AppAnalyticsService::logStudyToolOpen(QString::fromLatin1(key));
    open();
  };
}

template <typename... Args>
std::function<void(Args...)> countedWith(const char *key, std::function<void(Args...)> open) {
  return [key, open = std::move(open)](Args... args) {
    AppAnalyticsService::logStudyToolOpen(QString::fromLatin1(key));
    open(args...);
  };
}

// Holds the cockpit and builds it again with the new counts whenever one changes.
class ToolsHubTab : public QWidget {
 public:
  explicit ToolsHubTab(std::function<StudentStudyCockpitInputs()> inputs) : inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("toolsHubTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    DownloadsService::downloadsCountNotifier().listen(this, [this] { rebuild(); });
  }

 private:
  void rebuild() {
    if (cockpit_) cockpit_->deleteLater();
    cockpit_ = new StudentStudyCockpit(inputs_(), this);
    layout()->addWidget(cockpit_);
  }

  std::function<StudentStudyCockpitInputs()> inputs_;
  QPointer<StudentStudyCockpit> cockpit_;
};
// The studio's worksheet tools open on the grade in view and the unit taught this week.
std::pair<QString, int> studioGradeAndUnit(const QPointer<LibraryShell> &shell) {
  std::optional<QString> grade;
  if (shell && shell->libraryGrade()) grade = shell->libraryGrade()->gradeId;
  else if (const auto &preferred = GradePreferenceService::currentGradeNotifier().value()) grade = preferred->gradeId;
  const QString gradeId = grade ? ComprehensiveCurriculumBank::normalizeGradeId(*grade) : QStringLiteral("prep3");
  return {gradeId, CurriculumMapService::recommendedLessonFor(gradeId).unitNumber};
}
}  // namespace

QWidget *ShellScreenOpeners::_toolsHubPage() {
  QPointer<LibraryShell> shell = shell_;
  ShellScreenOpeners *self = this;
  auto inputs = [shell, self] {
    StudentStudyCockpitInputs in;
    in.scrollKeeper = &self->toolsHubScroll_;
    in.refresh = [shell]() -> QCoro::Task<> {
      if (shell) co_await shell->load(true);
    };
    in.downloadsCount = DownloadsService::downloadsCountNotifier().value();
    // The saved-words count comes with the wordbook; until then there are none.
    in.wordbookCount = 0;
    in.openDownloads = [self] { self->_openDownloads(); };
    in.openWordbook = [self] { self->_openWordbookModal(); };
    in.enterByCode = [self] { runDetached(self->_showCodeEntryChooserSheet()); };
    in.aiLibrarian = counted("ai_librarian", [self] { self->_openAiSmartTeacherPage(); });
    in.questionBank = countedWith<const QString &>(
        "question_bank", std::function<void(const QString &)>([self](const QString &grade) { self->_openQuestionBankHubPage(grade); }));
    using GradeUnit = std::function<void(const QString &, int)>;
    in.dictation = countedWith<const QString &, int>(
        "dictation", GradeUnit([self](const QString &g, int u) { self->_openVocabularyDictationPage(g, u); }));
    in.games = countedWith<const QString &, int>(
        "games", GradeUnit([self](const QString &g, int u) { self->_openEducationalGamesPage(g, u); }));
    in.unitRevision = countedWith<const QString &, int>(
        "unit_revision", GradeUnit([self](const QString &g, int u) { self->_openUnitRevisionSheetPage(g, u); }));
    in.examSkills = countedWith<const QString &, int>(
        "exam_skills", GradeUnit([self](const QString &g, int u) { self->_openExamSkillsStudioPage(g, u); }));
    in.talkingDictionary = counted("talking_dictionary", [self] { self->_openTalkingDictionaryPage(); });
    in.englishDictionary = counted("english_dictionary", [self] { self->_openEnglishDictionaryPage(); });
    in.quickQuizzes = counted("quick_quizzes", [self] { self->_openQuizzesPage(); });
    in.studyAndFocus = counted("study_and_focus", [self] { runDetached(self->_showStudyAndFocusChooserSheet()); });
    return in;
  };
  return new ToolsHubTab(inputs);
}

QWidget *ShellScreenOpeners::_teacherStudioTab() {
  ShellScreenOpeners *self = this;
  QPointer<LibraryShell> shell = shell_;
  TeacherStudioHomeCallbacks callbacks;
  callbacks.openExamGenerator = [self](std::optional<QString> gradeId, std::optional<int> unitNumber) {
    runDetached(self->_openAiExamGeneratorPage(std::move(gradeId), unitNumber));
  };
  callbacks.openFreeExamBuilder = [self] { runDetached(self->_openFreeExamBuilderPage()); };
  callbacks.openOnlineExamBuilder = [self] { runDetached(self->_openOnlineExamBuilderPage()); };
  callbacks.openOnlineExamsManager = [self] { self->_openOnlineExamsManagerPage(); };
  callbacks.openAiTeacher = [self] { self->_openAiSmartTeacherPage(); };
  callbacks.openStudyPlanners = [self] { self->_openStudyPlannersPage(); };
  callbacks.openOwnPublicPage = [self] { self->_openCurrentTeacherPersonalProfile(); };
  callbacks.openGroups = [shell] {
    if (shell) shell->setActiveTab(1);
  };
  callbacks.openRevisionSheet = [self, shell] {
    const auto [grade, unit] = studioGradeAndUnit(shell);
    self->_openUnitRevisionSheetPage(grade, unit);
  };
  callbacks.openDictation = [self, shell] {
    const auto [grade, unit] = studioGradeAndUnit(shell);
    self->_openVocabularyDictationPage(grade, unit);
  };
  callbacks.openCertificates = [self] { self->_openCertificatesAndHonorBoardPage(); };
  return new TeacherStudioHomePage(std::move(callbacks));
}
