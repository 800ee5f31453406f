// The study tools as the shell opens them (the quiz, the planner, the focus timer, the
// question-bank hub) and the screens of other areas the study tools lead to.
#include "ai_teacher/quiz_question_source.h"
#include "curriculum/bank_grade_info.h"
#include "curriculum/bank_unit.h"
#include "dictionary_screens/unit_talking_lessons_page.h"
#include "platform/core/detached_task.h"
#include "shell/library_shell.h"
#include "shell/screen_openers.h"
#include "shell/root_screen.h"
#include "study_tools/english_quiz.h"
#include "study_tools_screens/english_quiz_page.h"
#include "study_tools_screens/question_bank_hub_page.h"
#include "study_tools_screens/study_planner_page.h"
#include "study_tools_screens/study_screen_hooks.h"
#include "study_tools_screens/study_timer_page.h"

void ShellScreenOpeners::installStudyScreenHooks() {
  ShellScreenOpeners *self = this;
  QPointer<LibraryShell> shell = shell_;
  StudyScreenHooks hooks;
  hooks.openEnglishDictionary = [] { root_screen::push(englishDictionaryPage()); };
  hooks.openTalkingLessons = [](const BankGradeInfo &grade, const BankUnit &unit) {
    root_screen::push(new UnitTalkingLessonsPage(grade, unit));
  };
  hooks.openGames = [](const QString &grade, int unit, bool teamMode) {
    root_screen::push(educationalGamesPage({.gradeId = grade, .unitNumber = unit, .classroomTeamMode = teamMode}));
  };
  hooks.openRevisionSheet = [](const QString &grade, int unit) {
    root_screen::push(unitRevisionSheetPage(grade, unit));
  };
  hooks.openDictation = [](const QString &grade, int unit) { root_screen::push(vocabularyDictationPage(grade, unit)); };
  hooks.openExamGenerator = [self, shell](const QString &grade, std::optional<int> unit) {
    if (shell) runDetached(self->openAiExamGeneratorPage(grade, unit));
  };
  hooks.explain = [self, shell](const QString &text) {
    if (!shell) return;
    self->openAiSmartTeacherPage(
        QStringLiteral(u"اشرح لي هذا السؤال في اللغة الإنجليزية بالتفصيل مع القاعدة:\n") + text,
        QStringLiteral(u"طالب"));
  };
  StudyScreenHooks::install(std::move(hooks));
  // The AI teacher solves a pasted quiz question too: it searches the quiz's built-in pool.
  quiz_question_source::setQuestions(english_quiz::builtInPool());
}

void ShellScreenOpeners::openQuizzesPage() { root_screen::push(new EnglishQuizPage); }

void ShellScreenOpeners::openStudyPlannersPage() { root_screen::push(new StudyPlannerPage); }

void ShellScreenOpeners::openStudyTimerPage() { root_screen::push(new StudyTimerPage); }

QWidget *ShellScreenOpeners::questionBankHubPage(const QString &gradeId) { return new QuestionBankHubPage(gradeId); }
