#include "shell/assignment_code_entry.h"

#include "assignments/assignment_code.h"
#include "assignments/interactive_assignment_service.h"
#include "online_exam_screens/online_exam_join_by_code_sheet.h"
#include "shell/root_screen.h"
#include "shell/screen_openers.h"
#include "students/student_auth_service.h"
#include "students/student_profile.h"

namespace assignment_code_entry {

QString signedInStudentName() {
  const std::optional<StudentProfile> &student = StudentAuthService::currentStudentNotifier().value();
  if (!student) return {};
  const QString name = student->displayName.trimmed();
  return name == StudentProfile::defaultName() ? QString() : name;
}

QWidget *joinPage(const QString &assignmentCode) {
  return ShellScreenOpeners::teacherBankAndAssignmentsPage(1, true, assignmentCode);
}

void install() {
  OnlineExamJoinByCodeSheet::setOtherCodeEntry([](QString typed) -> QCoro::Task<OtherCodeMatch> {
    const QString code = assignment_code::normalize(typed);
    if (!assignment_code::isWellFormed(code)) co_return OtherCodeMatch{};
    const std::optional<InteractiveAssignmentData> found = co_await InteractiveAssignmentService::findByCode(code);
    if (!found) co_return OtherCodeMatch{.hasItsForm = true};
    co_return OtherCodeMatch{.hasItsForm = true, .open = [code] { root_screen::push(joinPage(code)); }};
  });
}

}  // namespace assignment_code_entry
