// The study tools' shared state: the six built-in exam targets, the one the user picked, and
// the focus periods completed today. Everything is mirrored to the preference store, the
// signed-in account's own (nobody's under the device's keys); a stored value that cannot be read
// is kept aside and its default used.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

#include "services/user_role.h"
#include "study_tools/exam_target.h"

class StudyToolsService {
 public:
  static const QList<ExamTarget> &defaultExams();
  static std::optional<int> selectedExamIndex();

  static QCoro::Task<> init();
  // The picked target, else one from the role and the preferred grade.
  static ExamTarget getActiveExamTarget();
  static ExamTarget activeExamTargetFor(std::optional<int> selected, UserRole role,
                                        const std::optional<QString> &gradeId, const QString &gradeTitle);
  static QCoro::Task<> selectExam(int index);

  // A completed focus period counts on the local day it ends; the count starts again from
  // zero on a new day.
  static QCoro::Task<> recordCompletedSession();
  static int completedSessionsToday();

  static void resetForTesting();

 private:
  static void load();
  // Loads the stored values when they are not loaded yet or belong to another account.
  static void followCurrentAccount();
  static void countCompletedSession();
};
