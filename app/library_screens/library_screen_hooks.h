// Screens of other areas that library pages open (the teacher's page, the teachers'
// directory), and the student's activity log the reader and the file page report to, handed
// in by the shell, which knows them. An empty hook does nothing.
#pragma once
#include <QString>
#include <functional>

struct LibraryScreenHooks {
  std::function<void(const QString &teacherName)> openTeacherPage;
  std::function<void()> openTeachersDirectory;
  // A page the reader shows (1 for the first), reported without waiting.
  std::function<void(const QString &filePath, int pageNumber, const QString &fileTitle)> pageShown;
  // One entry of the activity log: a finished download is logged as "download".
  std::function<void(const QString &title, const QString &type, const QString &subtitle)> logActivity;

  static LibraryScreenHooks &instance();
};
