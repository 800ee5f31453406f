// The groups page's hand-over to the dialogs and sheets beside it: each gets the active group
// (and the student's position) and answers with the changed group, which the page saves.
#include "teacher_groups_screens/bulk_add_students_dialog.h"
#include "teacher_groups_screens/grade_dialogs.h"
#include "teacher_groups_screens/group_certificates.h"
#include "teacher_groups_screens/parent_report_sheet.h"
#include "teacher_groups_screens/random_student_picker.h"
#include "teacher_groups_screens/student_editor_dialog.h"
#include "teacher_groups_screens/teacher_groups_page.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"

QCoro::Task<> TeacherGroupsPage::addStudents(TeacherGroup group) {
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await BulkAddStudentsDialog::open(this, std::move(group));
  if (self) applyToActive(changed);
}

QCoro::Task<> TeacherGroupsPage::addGradeForGroup(TeacherGroup group) {
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await AddGradeDialog::open(this, std::move(group));
  if (self) applyToActive(changed);
}

QCoro::Task<> TeacherGroupsPage::pickRandomStudent(TeacherGroup group) {
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await RandomStudentPicker::open(this, std::move(group));
  if (self) applyToActive(changed);
}

QCoro::Task<> TeacherGroupsPage::editStudent(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await StudentEditorDialog::edit(this, *group, position, state_->teacherName());
  if (self) applyToActive(changed);
}

QCoro::Task<> TeacherGroupsPage::showGradesHistory(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
  QPointer<TeacherGroupsPage> self(this);
  // A student without grades is offered the grade dialog, whose answer comes back here.
  const auto changed = co_await StudentGradesHistorySheet::show(this, *group, group->students[position]);
  if (self) applyToActive(changed);
}

QCoro::Task<> TeacherGroupsPage::showParentReport(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
  QPointer<TeacherGroupsPage> self(this);
  // Its WhatsApp way may open the student editor for a missing phone.
  const auto changed = co_await ParentReportSheet::show(this, *group, position, state_->teacherName());
  if (self) applyToActive(changed);
}

QCoro::Task<> TeacherGroupsPage::sendWhatsAppReport(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await ParentReportSheet::sendWhatsAppDirect(this, *group, position, state_->teacherName());
  if (self) applyToActive(changed);
}

void TeacherGroupsPage::openCertificates(const TeacherGroup &group) { group_certificates::open(group); }
