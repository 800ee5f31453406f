// Signing teachers in and out, and loading or creating the signed-in teacher's document.
#include <QPointer>

#include "platform/cloud/document_reference.h"
#include "platform/cloud/field_value.h"
#include "platform/core/config.h"
#include "platform/core/detached_task.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/log.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/platform_services.h"
#include "services/user_role_service.h"
#include "platform/cloud/google_sign_in.h"
#include "platform/core/desktop_google_auth_service.h"
#include "teacher_accounts/teacher_access_rules.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_document.h"
#include "teacher_accounts/teacher_name_claims.h"
#include "teacher_accounts/teacher_private_fields.h"
#include "teacher_accounts/shown_name_policy.h"

bool teacherProfileCacheIsFresh(const QString &uid);

namespace {

// A new document carries no badge, claim or review figures: those are granted outside the app or
// moved by reviews, and a cached profile (which lives in a file the user can edit) must not bring
// them in.
// A new profile is dated by the store, which says later which of two profiles carried a slug
// first.
Json creationMap(const TeacherProfile &profile) {
  Json map = profile.toMap();
  for (const QString &field : teacherOwnerUnwritableFields()) map.erase(json::toStd(field));
  map["createdAt"] = FieldValue::serverTimestamp();
  return map;
}

// The names a new profile may start with, in order: the account's own name, the e-mail's name
// part and the app's plain one.
QStringList accountNames(const CloudUser &user) {
  QStringList names{user.displayName.trimmed()};
  if (!user.email.isEmpty()) names << user.email.section(QLatin1Char('@'), 0, 0);
  names << QStringLiteral(u"معلم لغة إنجليزية");
  names.removeAll(QString());
  return names;
}

TeacherProfile profileFromAccount(const CloudUser &user, const QString &name) {
  Json fields = Json::object();
  fields["displayName"] = json::toStd(name);
  fields["email"] = json::toStd(user.email);
  if (!user.photoUrl.isEmpty()) fields["photoUrl"] = json::toStd(user.photoUrl);
  if (!user.phoneNumber.isEmpty()) fields["phone"] = json::toStd(user.phoneNumber);
  return TeacherProfile::fromCacheMap(user.uid, fields);
}

// Outside the coroutines: g++ 12 miscompiles braced initialisers inside them.
Json displayNameField(const QString &name) { return Json{{"displayName", json::toStd(name)}}; }
TeacherProfile withDisplayName(const TeacherProfile &profile, const QString &name) {
  return profile.copyWith({.displayName = name});
}

// The signed-in teacher's names and the slug its profile carries become its claims, unless
// another account holds them already.
void publish(const TeacherProfile &profile) {
  TeacherAuthService::currentProfileNotifier().set(profile);
  const auto user = TeacherAuthService::currentUser();
  if (!user || user->uid != profile.uid) return;
  runDetached(teacher_name_claims::claimNames(profile.uid, {profile.displayName, profile.claimedTeacherName}));
  runDetached(teacher_name_claims::claimStoredSlug(profile.uid, profile.appSlug, profile.createdAt));
}

QCoro::Task<> refreshForAccount(CloudUser user) { co_await TeacherAuthService::fetchOrCreateProfile(user, true); }

QObject *subscriptionContext() {
  static QObject context;
  return &context;
}

ListenerRegistration &subscription() {
  static ListenerRegistration registration;
  return registration;
}

class ServiceSignInActions : public TeacherSignInActions {
 public:
  QCoro::Task<std::optional<TeacherProfile>> signInWithEmail(QString email, QString password, bool signUp,
                                                             std::optional<QString> displayName) override {
    return TeacherAuthService::signInWithEmail(email, password, signUp, displayName);
  }
  QCoro::Task<std::optional<TeacherProfile>> signInWithGoogle() override {
    return TeacherAuthService::signInWithGoogle();
  }
};

}  // namespace

void TeacherAuthService::init() {
  subscription().remove();
  const auto &backend = Platform::services().cloudAuth;
  if (!backend) return;
  subscription() = backend->authStateChanges(subscriptionContext(), [](const std::optional<CloudUser> &user) {
    if (user && !user->isAnonymous && UserRoleService::isTeacher()) {
      runDetached(refreshForAccount(*user));
    } else {
      currentProfileNotifier().set(std::nullopt);
    }
  });
}

std::optional<CloudUser> TeacherAuthService::currentUser() {
  const auto &backend = Platform::services().cloudAuth;
  return backend ? backend->signedInUser() : std::nullopt;
}

bool TeacherAuthService::isEmailVerified() {
  const auto user = currentUser();
  if (!user) return false;
  return user->providerIds.contains(QStringLiteral("google.com")) || user->emailVerified;
}

bool TeacherAuthService::isPlatformAdmin() {
  const auto user = currentUser();
  if (!user) return false;
  const QString email = user->email.trimmed().toLower();
  if (email.isEmpty()) return false;
  for (const QString &listed : Config::value(QStringLiteral("accounts.platformAdminEmails")).split(QLatin1Char(','))) {
    if (listed.trimmed().toLower() == email) return true;
  }
  return false;
}

QCoro::Task<TeacherProfile> TeacherAuthService::fetchOrCreateProfile(CloudUser user, bool skipFreshNetworkCheck) {
  const std::optional<TeacherProfile> cached = loadLocalProfileCache(user.uid);
  if (cached && !currentProfileNotifier().value()) publish(*cached);
  if (skipFreshNetworkCheck && cached && teacherProfileCacheIsFresh(user.uid)) {
    publish(*cached);
    runDetached(syncBrandingToLocalTools(*cached));
    co_return *cached;
  }

  std::optional<TeacherProfile> loaded;
  std::exception_ptr failure;
  try {
    const DocumentReference doc = teacherDocument(user.uid);
    const DocumentSnapshot snapshot = co_await doc.get();
    if (snapshot.exists) {
      const Json data = co_await withPrivateTeacherFields(user.uid, snapshot.data);
      loaded = TeacherProfile::fromCacheMap(user.uid, data);
    } else {
      // The first of its names that speaks not as the platform and that no other account holds.
      const QStringList names = cached ? QStringList{cached->displayName} + accountNames(user) : accountNames(user);
      const QString name = co_await shown_name_policy::firstFreeName(names, user.uid);
      const TeacherProfile created = withDisplayName(cached ? *cached : profileFromAccount(user, name), name);
      const Json map = creationMap(created);
      co_await doc.set(publicTeacherFields(map));
      co_await teacherPrivateDocument(user.uid).set(privateTeacherFields(map));
      loaded = created;
    }
  } catch (...) {
    // Any failure: logged below, and the cached profile stands in.
    failure = std::current_exception();
  }

  if (loaded) {
    publish(*loaded);
    saveLocalProfileCache(*loaded, false);
    runDetached(syncBrandingToLocalTools(*loaded));
    co_return *loaded;
  }
  qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("_fetchOrCreateProfile fallback triggered: ") +
                                                logging::describe(failure);
  if (cached) {
    publish(*cached);
    co_return *cached;
  }
  const TeacherProfile local = profileFromAccount(user, accountNames(user).constFirst());
  publish(local);
  saveLocalProfileCache(local, true);
  co_return local;
}

QCoro::Task<std::optional<TeacherProfile>> TeacherAuthService::signInWithEmail(QString email, QString password,
                                                                               bool signUp,
                                                                               std::optional<QString> displayName) {
  const QString name = displayName ? displayName->trimmed() : QString();
  try {
    // The role is the teacher's from the first step, and stays so when the sign-in fails or is
    // cancelled.
    co_await UserRoleService::setRole(UserRole::teacher);
    Auth &accounts = Cloud::auth();
    CloudUser user;
    if (signUp) {
      user = co_await accounts.createUserWithEmailAndPassword(email.trimmed(), password);
    } else {
      user = co_await accounts.signInWithEmailAndPassword(email.trimmed(), password);
    }
    if (signUp && !name.isEmpty()) {
      co_await accounts.updateDisplayName(name);
      user.displayName = name;
    }
    if (signUp) {
      try {
        co_await accounts.sendEmailVerification();
      } catch (const std::exception &e) {
        qCWarning(lcTeacherAccounts).noquote()
            << QStringLiteral("TeacherAuthService sendEmailVerification error: ") + QString::fromUtf8(e.what());
      }
    }
    if (user.uid.isEmpty()) co_return std::nullopt;
    TeacherProfile profile = co_await fetchOrCreateProfile(user, false);
    // The account-state run may have created the document before the name was set.
    // A name the store refuses (another account's, or the platform's) stays off the profile.
    if (signUp && !name.isEmpty() && profile.displayName != name) {
      bool renamed = false;
      try {
        co_await teacherDocument(user.uid).set(displayNameField(name), SetOptions::withMerge());
        renamed = true;
      } catch (const std::exception &e) {
        qCWarning(lcTeacherAccounts).noquote()
            << QStringLiteral("TeacherAuthService signInWithEmail error: ") + QString::fromUtf8(e.what());
      }
      if (renamed) {
        profile = withDisplayName(profile, name);
        publish(profile);
        saveLocalProfileCache(profile, false);
      }
    }
    co_return profile;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("Email Auth Error: ") + QString::fromUtf8(e.what());
    throw;
  }
}

QCoro::Task<std::optional<TeacherProfile>> TeacherAuthService::signInWithGoogle() {
  try {
    co_await UserRoleService::setRole(UserRole::teacher);
    google_sign_in::requireAvailable();
    const auto credential = co_await DesktopGoogleAuthService::signIn(QStringLiteral("teacher"));
    if (!credential) co_return std::nullopt;
    const CloudUser user =
        co_await Cloud::auth().signInWithGoogleCredential(credential->idToken, credential->accessToken);
    if (user.uid.isEmpty()) co_return std::nullopt;
    const TeacherProfile profile = co_await fetchOrCreateProfile(user, false);
    co_return profile;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("Google Sign-In Error: ") + QString::fromUtf8(e.what());
    throw;
  }
}

QCoro::Task<> TeacherAuthService::signOut() {
  const auto user = currentUser();
  try {
    co_await Cloud::auth().signOut();
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << "TeacherAuthService.signOut error:" << QString::fromUtf8(e.what());
  }
  currentProfileNotifier().set(std::nullopt);
  if (user) clearLocalProfileCache(user->uid);
}

std::shared_ptr<TeacherSignInActions> TeacherAuthService::signInActions() {
  return std::make_shared<ServiceSignInActions>();
}
