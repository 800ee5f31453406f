// The student's tools hub tab of the home shell.
#include <QVBoxLayout>

#include "library/downloads_service.h"
#include "platform/core/detached_task.h"
#include "shell/app_analytics_service.h"
#include "shell/library_shell.h"
#include "shell/screen_openers.h"
#include "dictionary/wordbook_service.h"
#include "students/activity_log_service.h"
#include "study_tools_screens/exam_countdown_card.h"

namespace {
// Every tool of the hub is counted under its key before it opens, and its use goes into the
// student's activity log under the name the cockpit shows; neither is awaited. A tool that
// opens only its titled page (no tool behind it yet) is counted as a tap, not as a use: the
// parent's dashboard would otherwise show study that never happened.
enum class ToolBehind { screen, titledPageOnly };

void countToolUse(const char *key, const QString &name, ToolBehind behind) {
  AppAnalyticsService::logStudyToolOpen(QString::fromLatin1(key));
  if (behind == ToolBehind::screen) ActivityLogService::recordToolUse(name);
}

std::function<void()> counted(const char *key, const QString &name, std::function<void()> open,
                              ToolBehind behind = ToolBehind::screen) {
  return [key, name, open = std::move(open), behind] {
    countToolUse(key, name, behind);
    open();
  };
}

template <typename... Args>
std::function<void(Args...)> countedWith(const char *key, const QString &name, std::function<void(Args...)> open,
                                         ToolBehind behind = ToolBehind::screen) {
  return [key, name, open = std::move(open), behind](Args... args) {
    countToolUse(key, name, behind);
    open(args...);
  };
}

// Holds the cockpit and builds it again with the new counts whenever one changes (the offline
// files, the saved words).
class ToolsHubTab : public QWidget {
 public:
  explicit ToolsHubTab(std::function<StudentStudyCockpitInputs()> inputs) : inputs_(std::move(inputs)) {
    setObjectName(QStringLiteral("toolsHubTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
    DownloadsService::downloadsCountNotifier().listen(this, [this] { rebuild(); });
    WordbookService::wordbookCountNotifier().listen(this, [this] { rebuild(); });
    // The saved words are counted once the wordbook is read, not only after the reader opened.
    runDetached(WordbookService::ensureInitialized());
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
}  // namespace

QWidget *ShellScreenOpeners::toolsHubPage() {
  QPointer<LibraryShell> shell = shell_;
  ShellScreenOpeners *self = this;
  auto inputs = [shell, self] {
    StudentStudyCockpitInputs in;
    in.scrollKeeper = &self->toolsHubScroll_;
    in.refresh = [shell]() -> QCoro::Task<> {
      if (shell) co_await shell->load(true);
    };
    in.countdownCard = new ExamCountdownCard;
    in.downloadsCount = DownloadsService::downloadsCountNotifier().value();
    in.wordbookCount = WordbookService::wordbookCountNotifier().value();
    in.openDownloads = [self] { self->openDownloads(); };
    in.openWordbook = [self] { self->openWordbookModal(); };
    in.enterByCode = [self] { runDetached(self->showCodeEntryChooserSheet()); };
    in.aiLibrarian =
        counted("ai_librarian", QStringLiteral(u"أمين المكتبة"), [self] { self->openAiSmartTeacherPage(); });
    in.questionBank = countedWith<const QString &>(
        "question_bank", QStringLiteral(u"بنك أسئلة الوحدة"),
        std::function<void(const QString &)>([self](const QString &grade) { self->openQuestionBankHubPage(grade); }));
    using GradeUnit = std::function<void(const QString &, int)>;
    in.dictation = countedWith<const QString &, int>(
        "dictation", QStringLiteral(u"تسميع الكلمات"),
        GradeUnit([self](const QString &g, int u) { self->openVocabularyDictationPage(g, u); }));
    in.games = countedWith<const QString &, int>(
        "games", QStringLiteral(u"لعبة الدرس"),
        GradeUnit([self](const QString &g, int u) { self->openEducationalGamesPage(g, u); }));
    in.unitRevision = countedWith<const QString &, int>(
        "unit_revision", QStringLiteral(u"كبسولة A4"),
        GradeUnit([self](const QString &g, int u) { self->openUnitRevisionSheetPage(g, u); }));
    in.examSkills = countedWith<const QString &, int>(
        "exam_skills", QStringLiteral(u"استوديو مهارات الامتحان"),
        GradeUnit([self](const QString &g, int u) { self->openExamSkillsStudioPage(g, u); }));
    in.talkingDictionary = counted("talking_dictionary", QStringLiteral(u"القاموس الناطق للمناهج"),
                                   [self] { self->openTalkingDictionaryPage(); });
    in.englishDictionary = counted("english_dictionary", QStringLiteral(u"القاموس الإنجليزي الشامل"),
                                   [self] { self->openEnglishDictionaryPage(); });
    in.quickQuizzes =
        counted("quick_quizzes", QStringLiteral(u"الاختبارات الفورية السريعة"), [self] { self->openQuizzesPage(); });
    in.studyAndFocus = counted("study_and_focus", QStringLiteral(u"خطط المذاكرة ومؤقت التركيز"),
                               [self] { runDetached(self->showStudyAndFocusChooserSheet()); });
    return in;
  };
  return new ToolsHubTab(inputs);
}
