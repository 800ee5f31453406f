// The device's study history and totals, for the parent activity dashboard: pages read in the
// PDF reader, finished downloads, saved words, finished quizzes and the study tools opened. Everything stays in the
// preference store of this device. Writers do not wait on the result and are not told of
// failures.
#pragma once
#include <QList>
#include <QString>
#include <utility>

#include "students/activity_entry.h"

class ActivityLogService {
 public:
  static constexpr int maxEntries = 80;

  static void log(const QString &title, const QString &type, const QString &subtitle = {});
  // A page shown in the reader (1 for the first page). A page already read, in this run or
  // an earlier one, changes nothing.
  static void recordPageRead(const QString &filePath, int pageNumber, const QString &fileTitle);
  // score correct answers of total questions.
  static void recordQuizResult(int score, const QString &quizTitle, int total);
  // A study tool opened from the study cockpit, by the name the cockpit shows it under.
  static void recordToolUse(const QString &toolName);

  // Newest first; an entry that cannot be read is left out, the others are kept.
  static QList<ActivityEntry> getLogs();
  // (finished quizzes, average percent)
  static std::pair<int, int> getQuizStats();
  static int getTotalPagesRead();
};
