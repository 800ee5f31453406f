// The cloud student account: Google through the browser, or e-mail and password, merged
// with the existing students document, and the bookings mirror of that document.
#include <QPointer>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/core/desktop_google_auth_service.h"
#include "students/students_log.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "students/student_auth_service.h"
#include "students/student_documents.h"
#include "teacher_accounts/teacher_auth_service.h"

namespace {
constexpr int kMirroredBookings = 8;

QCoro::Task<> becomeStudent() {
  co_await UserRoleService::setRole(UserRole::student);
  TeacherAuthService::currentProfileNotifier().set(std::nullopt);
}

QString firstNonBlank(std::initializer_list<QString> candidates) {
  for (const QString &candidate : candidates) {
    if (!candidate.trimmed().isEmpty()) return candidate.trimmed();
  }
  return {};
}
}  // namespace

QCoro::Task<StudentProfile> StudentAuthService::upsertCloudStudent(QString name, QString governorate, GradeOption grade,
                                                                   QString parentPhone, CloudUser user) {
  std::optional<StudentProfile> existing;
  try {
    const DocumentSnapshot doc = co_await student_documents::of(user.uid).get();
    if (doc.exists && doc.data.is_object() && !doc.data.empty()) {
      existing = StudentProfile::fromMap(student_documents::asAccountMap(doc.data, user.uid));
    }
  } catch (const std::exception &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService cloud read notice: ") +
                                           QString::fromUtf8(e.what());
  }
  StudentProfile profile;
  profile.uid = user.uid;
  profile.displayName = firstNonBlank({name, existing ? existing->displayName : QString(), user.displayName,
                                       user.email.section(QLatin1Char('@'), 0, 0)});
  if (profile.displayName.isEmpty()) profile.displayName = StudentProfile::defaultName();
  profile.email = firstNonBlank({user.email, existing ? existing->email : QString()});
  profile.photoUrl = firstNonBlank({user.photoUrl, existing ? existing->photoUrl : QString()});
  profile.gradeId = grade.gradeId;
  profile.gradeTitle = grade.gradeTitle;
  profile.governorate = firstNonBlank({governorate, existing ? existing->governorate : QString()});
  profile.parentPhone = firstNonBlank({parentPhone, existing ? existing->parentPhone : QString()});
  profile.linkedTeacherSlug = existing ? existing->linkedTeacherSlug : QString();
  profile.linkedStudentCode = existing ? existing->linkedStudentCode : QString();
  profile.createdAt = existing ? existing->createdAt : Clock::now();
  profile.isCloudAccount = true;
  try {
    co_await student_documents::of(user.uid).set(profile.toMap(), SetOptions::withMerge());
  } catch (const std::exception &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService cloud upsert notice: ") +
                                           QString::fromUtf8(e.what());
  }
  publish(profile);
  co_await UserRoleService::completeOnboarding(UserRole::student);
  co_await GradePreferenceService::setGrade(grade);
  co_return profile;
}

QCoro::Task<std::optional<StudentProfile>> StudentAuthService::signInWithGoogle(QString name, GradeOption grade,
                                                                                QString governorate,
                                                                                QString parentPhone) {
  google_sign_in::requireAvailable();
  co_await becomeStudent();
  const auto credential = co_await DesktopGoogleAuthService::signIn(QStringLiteral("student"));
  if (!credential) co_return std::nullopt;
  const CloudUser user =
      co_await Cloud::auth().signInWithGoogleCredential(credential->idToken, credential->accessToken);
  if (user.uid.isEmpty()) co_return std::nullopt;
  co_return co_await upsertCloudStudent(name, governorate, grade, parentPhone, user);
}

QCoro::Task<std::optional<StudentProfile>> StudentAuthService::signInWithEmail(QString name, QString email,
                                                                               QString governorate, GradeOption grade,
                                                                               bool createAccount, QString parentPhone,
                                                                               QString password) {
  co_await becomeStudent();
  CloudUser user;
  if (createAccount) {
    user = co_await Cloud::auth().createUserWithEmailAndPassword(email.trimmed(), password);
    if (!name.trimmed().isEmpty()) {
      co_await Cloud::auth().updateDisplayName(name.trimmed());
      user.displayName = name.trimmed();
    }
    // The address is checked the way every account's is: what others count (testimonials, poll
    // votes) needs a verified address, which an e-mail student would otherwise never have. The
    // sign-in does not wait for it.
    try {
      co_await Cloud::auth().sendEmailVerification();
    } catch (const std::exception &e) {
      qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService verification e-mail notice: ") +
                                             QString::fromUtf8(e.what());
    }
  } else {
    user = co_await Cloud::auth().signInWithEmailAndPassword(email.trimmed(), password);
  }
  if (user.uid.isEmpty()) co_return std::nullopt;
  co_return co_await upsertCloudStudent(name, governorate, grade, parentPhone, user);
}

QCoro::Task<> StudentAuthService::syncMyBookingsToCloud(std::vector<Json> bookings) {
  const auto user = Cloud::auth().signedInUser();
  if (!isCloudLoggedIn() || !user) co_return;
  Json mirrored = Json::array();
  for (size_t i = 0; i < bookings.size() && i < kMirroredBookings; ++i) mirrored.push_back(bookings[i]);
  try {
    Json fields = Json::object();
    fields["myBookings"] = mirrored;
    fields["updatedAt"] = json::toStd(Clock::isoLocal(Clock::now()));
    co_await student_documents::of(user->uid).set(fields, SetOptions::withMerge());
  } catch (const std::exception &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService bookings mirror notice: ") +
                                           QString::fromUtf8(e.what());
  }
}

QCoro::Task<std::vector<Json>> StudentAuthService::loadCloudBookings() {
  std::vector<Json> bookings;
  const auto user = Cloud::auth().signedInUser();
  if (!isCloudLoggedIn() || !user) co_return bookings;
  try {
    const DocumentSnapshot doc = co_await student_documents::of(user->uid).get();
    if (!doc.exists || !doc.data.is_object() || !doc.data.contains("myBookings")) co_return bookings;
    const Json &list = doc.data.at("myBookings");
    if (!list.is_array()) co_return bookings;
    for (const Json &item : list) {
      if (item.is_object()) bookings.push_back(item);
    }
  } catch (const std::exception &e) {
    qCWarning(lcStudents).noquote() << QStringLiteral("StudentAuthService bookings read notice: ") +
                                           QString::fromUtf8(e.what());
    bookings.clear();
  }
  co_return bookings;
}
