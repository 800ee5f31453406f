// Screens of other areas that library pages open (the teacher's page, the teachers'
// directory, the dictionary's quick word sheet and wordbook, the AI teacher), and the student's
// activity log the reader and the file page report to, handed in by the shell, which knows
// them. An empty hook does nothing.
#pragma once
#include <QString>
#include <functional>

class QObject;
class QWidget;

struct LibraryScreenHooks {
  std::function<void(const QString &teacherName)> openTeacherPage;
  std::function<void()> openTeachersDirectory;
  // A page the reader shows (1 for the first), reported without waiting.
  std::function<void(const QString &filePath, int pageNumber, const QString &fileTitle)> pageShown;
  // One entry of the activity log: a finished download is logged as "download".
  std::function<void(const QString &title, const QString &type, const QString &subtitle)> logActivity;

  // The reader's selection: the quick word sheet over context, with the document's title.
  std::function<void(QWidget *context, const QString &word, const QString &documentTitle)> openQuickWordSheet;
  // The AI teacher with a ready question, as a student.
  std::function<void(const QString &prompt)> askTeacher;
  std::function<void(QWidget *context)> openWordbook;
  // Calls show with the number of saved words now and after each change, while context lives.
  std::function<void(QObject *context, std::function<void(int)> show)> watchWordbookCount;

  static LibraryScreenHooks &instance();
};
