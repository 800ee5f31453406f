/*
 * Holds the process-wide hooks and block count, each created on first call.
 */
#include "teacher_accounts_ui/teacher_editor_hooks.h"

TeacherEditorHooks &TeacherEditorHooks::instance() {
  static TeacherEditorHooks hooks;
  return hooks;
}

Observable<int> &TeacherEditorHooks::blockedUsersCount() {
  static Observable<int> count(0);
  return count;
}
