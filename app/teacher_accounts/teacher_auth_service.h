// The signed-in teacher. init subscribes to the account state and returns at once; the
// profile arrives in currentProfileNotifier when a teacher account signs in. The service also
// keeps the memory caches of other teachers' public profiles that screens read by name.
#pragma once
#include <QByteArray>
#include <QCoroTask>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/cloud/auth.h"
#include "platform/core/observable.h"
#include "teacher_accounts/teacher_app_config_record.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teacher_sign_in_actions.h"

// What the profile editor may change; a field left empty is not touched.
struct TeacherProfileEdits {
  std::optional<QString> displayName, examHeaderNameEn, schoolName, photoUrl, coverUrl, phone, whatsapp, telegram,
      facebook, bio, teachingLocations, governorate;
  std::optional<bool> allowReviews, allowContact;
  std::optional<QList<Json>> centerSchedules;
};

class TeacherAuthService {
 public:
  static Observable<std::optional<TeacherProfile>> &currentProfileNotifier();
  static void init();

  static std::optional<CloudUser> currentUser();
  static bool isLoggedIn() { return currentUser().has_value(); }
  // A Google account counts as verified; others by the account's own flag.
  static bool isEmailVerified();
  // The signed-in e-mail is in the setting "accounts.platformAdminEmails" (comma-separated).
  static bool isPlatformAdmin();

  // Failures of the cloud are passed on; the role becomes "teacher" only once an account
  // is signed in, so a failed or cancelled attempt leaves a student a student.
  static QCoro::Task<std::optional<TeacherProfile>> signInWithEmail(QString email, QString password, bool signUp,
                                                                    std::optional<QString> displayName = {});
  static QCoro::Task<std::optional<TeacherProfile>> signInWithGoogle();
  static QCoro::Task<> signOut();
  // True when the document and the account are both gone; a refused account deletion puts
  // the document back as it was.
  static QCoro::Task<bool> deleteAccount();
  // False when nobody is signed in; a failing refresh or send is passed on.
  static QCoro::Task<bool> reloadUser();
  static QCoro::Task<> sendEmailVerification();
  // The sheet's way in to the two sign-in operations above.
  static std::shared_ptr<TeacherSignInActions> signInActions();

  // Loads the teacher's document, or creates it from the cache or the account; publishes
  // and caches the result. Cloud failures fall back to the cache or a profile marked pending.
  static QCoro::Task<TeacherProfile> fetchOrCreateProfile(CloudUser user, bool skipFreshNetworkCheck);

  // Merges the edits into the teacher's document, then publishes and caches the changed
  // profile. True only when the cloud write succeeded; otherwise the change stays on the
  // device, marked pending, and the caller must not report it saved. A photo or cover this
  // teacher uploaded that the written change replaces is removed from the file store then (a
  // failed removal is logged).
  static QCoro::Task<bool> updateProfile(TeacherProfileEdits edits);
  // The slug form of any text: a-z, 0-9 and single inner dashes, at most 40 characters.
  static QString sanitizeAppSlug(const QString &text);
  // None on success, else the Arabic sentence to show; a failed cloud write is thrown.
  static QCoro::Task<std::optional<QString>> saveTeacherAppConfig(Json appConfig, QString slug);
  static QCoro::Task<std::optional<QString>> saveTeacherAppConfig(TeacherAppConfig appConfig, QString slug) {
    return saveTeacherAppConfig(appConfig.toMap(), std::move(slug));
  }

  // The device's copy of a teacher's profile, trusted for 30 minutes unless marked pending.
  static constexpr qint64 cacheTrustMs = 1800000;
  static std::optional<TeacherProfile> loadLocalProfileCache(const QString &uid);
  static void saveLocalProfileCache(const TeacherProfile &profile, bool pendingSync);
  static void clearLocalProfileCache(const QString &uid);

  // Copies the teacher's name, phone and school into the keys the local printing tools read,
  // so a teacher who signs in finds them filled. Empty values never clear a key; never fails.
  static QCoro::Task<> syncBrandingToLocalTools(TeacherProfile profile);

  // Public profiles by name, answered without any cloud access. A name filed with none is a
  // remembered miss and answers none at once.
  static std::optional<TeacherProfile> getCachedProfileFor(const QString &name);
  // Empty text clears the whole cache; a name drops only that name's entry.
  static void invalidateTeacherCache(const QString &name);
  static void rememberPublicProfile(const QString &name, const std::optional<TeacherProfile> &profile);
  // Files a profile under its claimed name (when it has one) and its display name.
  static void refreshPublicProfileCache(const TeacherProfile &profile);
  // A public profile by its account id, as last filed (under any name): what a card's tick and
  // picture come from, since a name may be another account's. None when not filed.
  static std::optional<TeacherProfile> getCachedProfileByUid(const QString &uid);

  // Asks to bind a directory name to the signed-in account: "teacher_claims/{uid}" with the
  // status "pending", which only an administrator changes, outside the app. Without a contact
  // phone the profile's phone, else its WhatsApp number, is filed. Throws the Arabic sentence
  // when nobody is signed in; a failing write is passed on.
  static QCoro::Task<> claimTeacherProfile(QString note, QString claimedName, QString contactPhone = {});
  // The status of the signed-in account's claim when it is for this name; never fails.
  static QCoro::Task<std::optional<QString>> checkClaimStatus(QString name);
  // The signed-in account's claim as the account page shows it: the name and its status.
  struct ClaimState {
    QString claimedName;
    QString status;
  };
  static QCoro::Task<std::optional<ClaimState>> myClaim();
  // The profile behind an author name (claimed name first, then display name), filed in the
  // public cache; a failed lookup files a miss and the next call queries again. Never fails.
  static QCoro::Task<std::optional<TeacherProfile>> fetchTeacherByName(QString name);

  // Every teacher picture goes through here: compressed, stored under
  // "teachers/<uid>/<kind>/" and answered with its download URL, or an inline JPEG data URL
  // when nobody is signed in or the file store fails (after a refusal or a time-out the store
  // is skipped for the rest of the run). Never fails. Kinds: "avatar", "covers", "gallery",
  // "posts".
  static QCoro::Task<QString> uploadTeacherImage(QByteArray bytes, QString fileName, QString kind,
                                                 std::optional<int> maxDim = std::nullopt,
                                                 std::optional<int> quality = std::nullopt);
  static bool storageUnavailable();
  // The file store is tried again, as in a new run (resetForTesting does it too).
  static void forgetStorageUnavailable();
  // Removes a photo or cover the signed-in teacher uploaded (its object under
  // "teachers/<uid>/avatar/" or ".../covers/") when the profile does not refer to it: one
  // picked and then dropped before a save. Anything else is left alone; a failed removal is
  // logged.
  static QCoro::Task<> discardPicture(QString value);
  // The gallery of the signed-in teacher; a failing cloud update is passed on and leaves the
  // published profile as it was.
  static QCoro::Task<> addTeacherPhoto(QString value);
  static QCoro::Task<> removeTeacherPhoto(QString value);

  // Teacher name as written to photo address, from every profile in the cloud; files each
  // profile in the public cache. Concurrent calls share one read; never fails.
  static QCoro::Task<QMap<QString, QString>> fetchAllCustomTeacherPhotos();

  // The cloud photo map (teacher name to photo address), absent until first read.
  static std::optional<QMap<QString, QString>> &customPhotosCache();
  static void dropCustomPhotosCache() { customPhotosCache().reset(); }

  static void resetForTesting();
};
