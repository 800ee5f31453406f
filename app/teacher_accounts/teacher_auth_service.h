// The signed-in teacher. init subscribes to the account state and returns at once; the
// profile arrives in currentProfileNotifier when a teacher account signs in. The service also
// keeps the memory caches of other teachers' public profiles that screens read by name.
#pragma once
#include <QCoroTask>
#include <QMap>
#include <QString>
#include <optional>

#include "platform/ui/observable.h"
#include "teacher_accounts/teacher_profile.h"

class TeacherAuthService {
 public:
  static Observable<std::optional<TeacherProfile>> &currentProfileNotifier();
  static void init();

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

  // The cloud photo map (teacher name to photo address), absent until first read.
  static std::optional<QMap<QString, QString>> &customPhotosCache();
  static void dropCustomPhotosCache() { customPhotosCache().reset(); }

  static void resetForTesting();
};
