// The current student: a quick local profile or a cloud account, cached on the device.
#pragma once
#include <QCoroTask>
#include <optional>

#include "platform/ui/observable.h"
#include "shell/services/grade_option.h"
#include "students/student_profile.h"

class StudentAuthService {
 public:
  static Observable<std::optional<StudentProfile>> &currentStudentNotifier();
  // Loads the cached profile (students only) and applies its grade.
  static QCoro::Task<> init();
  // A signed-in cloud student's document refreshes the profile, its cache and the grade.
  static QCoro::Task<> refreshFromCloud();
  // A local profile (the name, or "طالب Tarnavelo" when blank), published, cached, the
  // onboarding completed as a student and the grade stored; a cloud account is merged into
  // its students document too.
  static QCoro::Task<StudentProfile> saveQuickStudentProfile(GradeOption grade, QString name,
                                                            QString governorate = {}, QString parentPhone = {});
  static void resetForTesting();
};
