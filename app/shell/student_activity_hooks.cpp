#include "shell/student_activity_hooks.h"

#include <exception>

#include "library_screens/library_screen_hooks.h"
#include "online_exam_screens/online_exam_take_page.h"
#include "online_exams/online_exam_class_figures.h"
#include "shell/shell_log.h"
#include "students/activity_log_service.h"

namespace {
// Reading and downloading go on whatever becomes of the log entry.
template <typename Write>
void keepingOn(const char *operation, Write write) {
  try {
    write();
  } catch (const std::exception &e) {
    qCWarning(lcShell).noquote() << QStringLiteral("ActivityLogService.%1 error:").arg(QLatin1String(operation))
                                 << QString::fromUtf8(e.what());
  }
}
}  // namespace

void installStudentActivityHooks() {
  auto &hooks = LibraryScreenHooks::instance();
  hooks.pageShown = [](const QString &filePath, int pageNumber, const QString &fileTitle) {
    keepingOn("recordPageRead", [&] { ActivityLogService::recordPageRead(filePath, pageNumber, fileTitle); });
  };
  hooks.logActivity = [](const QString &title, const QString &type, const QString &subtitle) {
    keepingOn("log", [&] { ActivityLogService::log(title, type, subtitle); });
  };
  // A passed online exam is one of the passed exams the parent's dashboard counts.
  OnlineExamTakePage::setAttemptScoredHook([](const OnlineExamData &exam, const OnlineExamSubmission &scored) {
    if (scored.percent < OnlineExamClassFigures::passPercent) return;
    keepingOn("recordQuizResult",
              [&] { ActivityLogService::recordQuizResult(scored.score, exam.title, scored.totalMarks); });
  });
}
