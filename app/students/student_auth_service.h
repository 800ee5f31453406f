// The current student for the whole process: a quick local profile or a cloud account
// mirrored to "students/<uid>", cached on the device so it loads again without the cloud.
#pragma once
#include <QCoroTask>
#include <optional>
#include <vector>

#include "platform/core/json.h"
#include "platform/core/observable.h"
#include "services/grade_option.h"
#include "students/student_profile.h"

struct CloudUser;

class StudentAuthService {
 public:
  static Observable<std::optional<StudentProfile>> &currentStudentNotifier();
  // Loads the cached profile (not on a teacher's device) and then the signed-in account's
  // document. Never throws.
  static QCoro::Task<> init();
  // A current cloud profile with its account signed in.
  static bool isCloudLoggedIn();

  // A local profile (the name, or the default name when blank), published, cached, the
  // onboarding completed as a student and the grade stored; a signed-in cloud account is
  // merged into its students document too.
  static QCoro::Task<StudentProfile> saveQuickStudentProfile(GradeOption grade, QString name, QString governorate = {},
                                                             QString parentPhone = {});
  static QCoro::Task<> updateStudentGrade(GradeOption grade);
  static QCoro::Task<> updateLinkedTeacher(QString teacherSlug, QString studentCode);
  static QCoro::Task<> signOut();
  // True when the student was removed from this device.
  static QCoro::Task<bool> deleteStudentAccount();

  // Google through the browser: none when the browser sign-in ended without a credential.
  // Failures of the browser and of the account service are passed on.
  static QCoro::Task<std::optional<StudentProfile>> signInWithGoogle(QString name, GradeOption grade,
                                                                     QString governorate = {},
                                                                     QString parentPhone = {});
  // E-mail and password; createAccount makes a new account (and sends its verification
  // e-mail). Failures are passed on as CloudError.
  static QCoro::Task<std::optional<StudentProfile>> signInWithEmail(QString name, QString email, QString governorate,
                                                                    GradeOption grade, bool createAccount,
                                                                    QString parentPhone, QString password);

  // The student's first bookings in the cloud document; nothing for a local profile.
  static QCoro::Task<> syncMyBookingsToCloud(std::vector<Json> bookings);
  static QCoro::Task<std::vector<Json>> loadCloudBookings();

  static void resetForTesting();

 private:
  friend struct StudentCloudAccount;
  static void publish(std::optional<StudentProfile> profile);
  static QCoro::Task<StudentProfile> upsertCloudStudent(QString name, QString governorate, GradeOption grade,
                                                        QString parentPhone, CloudUser user);
};
