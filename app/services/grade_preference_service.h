// The grade the user studies or teaches: one of the fourteen grade options, mirrored in the
// preference store. A student who picks a grade gets notifications for that grade only.
#pragma once
#include <QCoroTask>
#include <optional>

#include "platform/core/observable.h"
#include "services/grade_option.h"

class GradePreferenceService {
 public:
  static const QList<GradeOption> &allGrades() { return allGradeOptions(); }
  static Observable<std::optional<GradeOption>> &currentGradeNotifier();

  static QCoro::Task<> init();
  static QCoro::Task<> setGrade(GradeOption option);
  static QCoro::Task<> clearGrade();
  // Curriculum ids (prep1, sec2_bac, primary4 ...) are translated to the options' ids; an
  // unknown id changes nothing, and the grade already preferred is not written again.
  static QCoro::Task<> setPreferredGradeById(QString id);

  static void resetForTesting();
};
