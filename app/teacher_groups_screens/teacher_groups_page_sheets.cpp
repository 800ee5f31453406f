// The groups page's hand-over to the dialogs and sheets beside it: each gets the active group
// (and the student's position) and answers with the changed group, which the page saves.
#include "teacher_groups_screens/teacher_groups_page.h"
#include "teacher_groups_screens/teacher_groups_page_state.h"

#if __has_include("teacher_groups_screens/bulk_add_students_dialog.h")
#include "teacher_groups_screens/bulk_add_students_dialog.h"
#define TARNAVELO_HAS_BULK_ADD 1
#endif
#if __has_include("teacher_groups_screens/grade_dialogs.h")
#include "teacher_groups_screens/grade_dialogs.h"
#define TARNAVELO_HAS_GRADES 1
#endif
#if __has_include("teacher_groups_screens/random_student_picker.h")
#include "teacher_groups_screens/random_student_picker.h"
#define TARNAVELO_HAS_PICKER 1
#endif
#if __has_include("teacher_groups_screens/student_editor_dialog.h")
#include "teacher_groups_screens/student_editor_dialog.h"
#define TARNAVELO_HAS_EDITOR 1
#endif
#if __has_include("teacher_groups_screens/parent_report_sheet.h")
#include "teacher_groups_screens/parent_report_sheet.h"
#define TARNAVELO_HAS_REPORTS 1
#endif
#if __has_include("teacher_groups_screens/group_certificates.h")
#include "teacher_groups_screens/group_certificates.h"
#define TARNAVELO_HAS_CERTIFICATES 1
#endif

QCoro::Task<> TeacherGroupsPage::addStudents(TeacherGroup group) {
#ifdef TARNAVELO_HAS_BULK_ADD
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await BulkAddStudentsDialog::open(this, std::move(group));
  if (self) applyToActive(changed);
#else
  Q_UNUSED(group);
  co_return;
#endif
}

QCoro::Task<> TeacherGroupsPage::addGradeForGroup(TeacherGroup group) {
#ifdef TARNAVELO_HAS_GRADES
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await AddGradeDialog::open(this, std::move(group));
  if (self) applyToActive(changed);
#else
  Q_UNUSED(group);
  co_return;
#endif
}

QCoro::Task<> TeacherGroupsPage::pickRandomStudent(TeacherGroup group) {
#ifdef TARNAVELO_HAS_PICKER
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await RandomStudentPicker::open(this, std::move(group));
  if (self) applyToActive(changed);
#else
  Q_UNUSED(group);
  co_return;
#endif
}

QCoro::Task<> TeacherGroupsPage::editStudent(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
#ifdef TARNAVELO_HAS_EDITOR
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await StudentEditorDialog::edit(this, *group, position, state_->teacherName());
  if (self) applyToActive(changed);
#endif
}

QCoro::Task<> TeacherGroupsPage::showGradesHistory(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
#ifdef TARNAVELO_HAS_GRADES
  co_await StudentGradesHistorySheet::show(this, *group, group->students[position]);
#endif
}

QCoro::Task<> TeacherGroupsPage::showParentReport(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
#ifdef TARNAVELO_HAS_REPORTS
  co_await ParentReportSheet::show(this, *group, position, state_->teacherName());
#endif
}

QCoro::Task<> TeacherGroupsPage::sendWhatsAppReport(int position) {
  const auto group = state_->activeGroup();
  if (!group || position < 0 || position >= group->students.size()) co_return;
#ifdef TARNAVELO_HAS_REPORTS
  QPointer<TeacherGroupsPage> self(this);
  const auto changed = co_await ParentReportSheet::sendWhatsAppDirect(this, *group, position, state_->teacherName());
  if (self) applyToActive(changed);
#endif
}

void TeacherGroupsPage::openCertificates(const TeacherGroup &group) {
#ifdef TARNAVELO_HAS_CERTIFICATES
  group_certificates::open(group);
#else
  Q_UNUSED(group);
#endif
}
