// The teacher's academy as the shell opens it: full-screen from links, the booking pages and
// the parent hub, embedded in the my-teacher tab, and the learning tools it opens in turn (the
// games, the talking dictionary, dictation, the question bank hub and the AI teacher).

#include "academy_screens/academy_portal_hooks.h"
#include "academy_screens/my_teacher_hub_page.h"
#include "academy_screens/teacher_academy_portal_page.h"
#include "ai_teacher/ai_smart_teacher_page.h"
#include "booking_screens/book_teacher_page.h"
#include "dictionary_screens/curriculum_talking_dictionary_page.h"
#include "shell/library_shell.h"
#include "shell/screen_openers.h"
#include "shell/root_screen.h"
#include "worksheets/vocabulary_dictation_page.h"

void ShellScreenOpeners::openAcademyPortal(std::optional<QString> teacherSlug, std::optional<QString> studentCode,
                                           std::optional<QString> initialTool) {
  TeacherAcademyPortalInputs inputs;
  inputs.teacherSlug = std::move(teacherSlug);
  inputs.studentCode = std::move(studentCode);
  inputs.initialTool = std::move(initialTool);
  root_screen::push(new TeacherAcademyPortalPage(std::move(inputs)));
}

QWidget *ShellScreenOpeners::myTeacherTab(std::optional<int> section) {
  ShellScreenOpeners *self = this;
  MyTeacherHubInputs inputs;
  inputs.requestedTab = section;
  inputs.onOpenDirectory = [self] { self->openTeachersDirectoryPage(); };
  inputs.bookingPage = [self]() -> QWidget * {
    BookTeacherPageInputs booking;
    booking.embedded = true;
    booking.openAcademy = [](const QString &slug, const QString &code) { openAcademyPortal(slug, code); };
    booking.openTeacherPage = [self](const QString &teacherName) { self->openTeacherPage(teacherName); };
    return new BookTeacherPage(std::move(booking));
  };
  return new MyTeacherHubPage(std::move(inputs));
}

void ShellScreenOpeners::installAcademyHooks() {
  ShellScreenOpeners *self = this;
  academy_portal_hooks::install(
      [](const QString &toolId, const AcademyToolRequest &r) -> QWidget * {
        const QString grade = r.gradeId.value_or(QString());
        if (toolId == QLatin1String("games")) {
          return educationalGamesPage({.gradeId = grade,
                                       .unitNumber = r.unitNumber,
                                       .lessonNumber = r.lessonNumber,
                                       .studentName = r.studentName});
        }
        if (toolId == QLatin1String("dictionary")) return new CurriculumTalkingDictionaryPage(grade, r.unitNumber);
        if (toolId == QLatin1String("dictation")) {
          return new VocabularyDictationPage(
              {.gradeId = r.gradeId, .unitNumber = r.unitNumber, .studentName = r.studentName});
        }
        if (toolId == QLatin1String("qbank")) return questionBankHubPage(grade);
        if (toolId == QLatin1String("ai")) {
          AiSmartTeacherInputs inputs;
          inputs.initialRole = QStringLiteral("student");
          return new AiSmartTeacherPage(std::move(inputs));
        }
        return nullptr;
      },
      [self] { self->openBookTeacherPage(); });
}
