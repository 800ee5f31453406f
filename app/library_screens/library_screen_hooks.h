// Screens of other areas that library pages open (the teacher's page, the teachers'
// directory), handed in by the shell, which knows them.
#pragma once
#include <QString>
#include <functional>

struct LibraryScreenHooks {
  std::function<void(const QString &teacherName)> openTeacherPage;
  std::function<void()> openTeachersDirectory;

  static LibraryScreenHooks &instance();
};
