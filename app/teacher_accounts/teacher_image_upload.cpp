// The one upload routine of teacher pictures, and the signed-in teacher's gallery.
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/file_content.h"
#include "platform/core/detached_task.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "services/image_compression_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_document.h"
#include "teacher_accounts/teacher_images.h"

namespace {

// Counted in Base64 characters, not picture bytes: every 3 bytes become 4 characters, so 220000
// characters stand for 165000 bytes. It decides whether an inline picture is compressed a second
// time.
constexpr qsizetype kInlineBudget = 220000;

// One flag for the whole process, returned by reference so that callers can assign to it.
// tryStorage sets it after a failure that would likely repeat, and later uploads then go inline
// without waiting for the store again.
bool &storageOff() {
  static bool off = false;
  return off;
}

// The bytes say what they are (a large PNG comes back from compression as a JPEG); the name
// decides only for bytes of no known kind.
QString contentTypeFor(const QByteArray &bytes, const QString &fileName) {
  QString sniffed = file_content::typeOf(bytes.left(file_content::kHeadBytes));
  if (!sniffed.isEmpty()) return sniffed;
  // With bytes of no known kind, "photo.PNG" gives image/png, while "photo.webp" and a name
  // without a dot both give image/jpeg.
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString extension = dot < 0 ? QStringLiteral("jpg") : fileName.mid(dot + 1).toLower();
  return extension == QLatin1String("png") ? QStringLiteral("image/png") : QStringLiteral("image/jpeg");
}

// A refusal, a missing bucket or a time-out means the store is not usable in this run.
bool turnsStorageOff(const QString &errorText, bool timedOut) {
  if (timedOut) return true;
  const QString lower = errorText.toLower();
  // The words are looked for anywhere in the lower-cased text, so "Permission denied" counts. An
  // error with none of them leaves the store in use, and the next upload tries it again.
  for (const char *word : {"unauthorized", "permission", "bucket", "quota", "object-not-found", "unauthenticated"}) {
    if (lower.contains(QLatin1String(word))) return true;
  }
  return false;
}

// Both parameters are taken by value because this task can outlive the wait in tryStorage; the
// shared pointer keeps the target string alive after that caller has returned.
QCoro::Task<> fetchDownloadUrl(QString objectPath, std::shared_ptr<QString> into) {
  *into = co_await Cloud::files().downloadUrl(objectPath);
}

// Gives the download URL, or an empty string that tells uploadTeacherImage to fall back to an
// inline value. Errors derived from std::exception are turned into the failure text instead of
// reaching the caller.
QCoro::Task<QString> tryStorage(QString uid, QByteArray bytes, QString fileName, QString kind) {
  const QString type = contentTypeFor(bytes, fileName);
  // The time in front of the name keeps two uploads of equally named files apart, as in
  // "teachers/u1/avatar/1700000000000_me.jpg". ownPictureObject recognises pictures by this same
  // folder layout, so the two must change together.
  const QString path = QStringLiteral("teachers/%1/%2/%3_%4")
                           .arg(uid, kind)
                           .arg(Clock::nowMs())
                           .arg(teacher_images::storedFileName(fileName, type));
  // Declared outside the try block so that the upload can still be cancelled after a catch; it
  // stays empty when putBytes itself throws.
  std::optional<UploadTask> task;
  QString failure;
  bool timedOut = false;
  QString url;
  try {
    task = Cloud::files().putBytes(path, bytes, type);
    co_await task->result(4000);
    // The answer may come after the wait has given up: it lands in a value both share.
    auto answer = std::make_shared<QString>();
    const bool urlInTime = co_await awaitAtMost(fetchDownloadUrl(path, answer), 3000);
    url = *answer;
    if (!urlInTime) {
      timedOut = true;
      failure = QStringLiteral("download URL timeout");
    }
  } catch (const CloudError &error) {
    failure = error.text();
    timedOut = error.code() == QLatin1String("timeout");
  } catch (const std::exception &error) {
    failure = QString::fromUtf8(error.what());
  }
  if (failure.isEmpty()) co_return url;
  // The picture will be kept inline from here on, so an upload still under way is given up.
  if (task) task->cancel();
  if (turnsStorageOff(failure, timedOut)) storageOff() = true;
  qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("Firebase Storage notice (") + failure +
                                                QStringLiteral("), using optimized inline Data URL.");
  co_return QString();
}

// The stored object of a photo or cover the teacher uploaded, when the value is one.
std::optional<QString> ownPictureObject(const QString &uid, const QString &value) {
  if (value.isEmpty()) return std::nullopt;
  const std::optional<QString> path = Cloud::files().objectPathOf(value.trimmed());
  if (!path) return std::nullopt;
  // The object must lie directly in one of the account's own two folders: for u1,
  // "teachers/u1/covers/5_a.jpg" passes, but "teachers/u2/covers/5_a.jpg",
  // "teachers/u1/covers/x/5_a.jpg" and the bare folder do not. This limits what discardPicture can
  // delete.
  for (const char *kind : {"avatar", "covers"}) {
    const QString folder = QStringLiteral("teachers/%1/%2/").arg(uid, QLatin1String(kind));
    if (path->startsWith(folder) && path->size() > folder.size() && !path->mid(folder.size()).contains('/'))
      return path;
  }
  return std::nullopt;
}

// Expects a trimmed value. Gallery entries are compared as they stand, since addTeacherPhoto
// stores them trimmed.
bool refersTo(const TeacherProfile &profile, const QString &value) {
  return profile.photoUrl.trimmed() == value || profile.coverUrl.trimmed() == value || profile.photos.contains(value);
}

// Changes one element of the stored array instead of writing the whole list, so photos added from
// another device meanwhile are not overwritten. The union adds nothing when the value is already
// there.
Json photosChange(const QString &value, bool add) {
  const Json elements = Json::array({json::toStd(value)});
  return Json{{"photos", add ? FieldValue::arrayUnion(elements) : FieldValue::arrayRemove(elements)}};
}

}  // namespace

bool TeacherAuthService::storageUnavailable() { return storageOff(); }
void TeacherAuthService::forgetStorageUnavailable() { storageOff() = false; }

QCoro::Task<QString> TeacherAuthService::uploadTeacherImage(QByteArray bytes, QString fileName, QString kind,
                                                            std::optional<int> maxDim, std::optional<int> quality) {
  const bool avatar = kind == QLatin1String("avatar");
  // Each default gives way on its own to a passed value: a caller that sets only maxDim still gets
  // quality 78 for an avatar or 74 for any other kind.
  const QByteArray compressed = co_await ImageCompressionService::compressImage(
      bytes, maxDim.value_or(avatar ? 280 : 800), quality.value_or(avatar ? 78 : 74));
  // Read after the compression has suspended, so the upload goes under the account signed in at
  // this moment; with nobody signed in, the picture goes straight inline.
  const auto user = currentUser();
  if (user && !storageOff()) {
    const QString url = co_await tryStorage(user->uid, compressed, fileName, kind);
    if (!url.isEmpty()) co_return url;
  }
  QByteArray base64 = compressed.toBase64();
  // For example, 180000 compressed bytes make 240000 characters, which is over the budget, so the
  // picture is reduced again from the compressed bytes.
  if (base64.size() > kInlineBudget) {
    base64 = (co_await ImageCompressionService::compressImage(compressed, 540, 52)).toBase64();
  }
  co_return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(base64);
}

QCoro::Task<> TeacherAuthService::addTeacherPhoto(QString value) {
  const auto user = currentUser();
  const QString photo = value.trimmed();
  if (!user || photo.isEmpty()) co_return;
  // The store comes first: if this write throws, the lines below do not run and the local profile
  // keeps its old list.
  co_await teacherDocument(user->uid).update(photosChange(photo, true));
  // Taken only after the write, because the profile may have been replaced while it was awaited.
  const auto current = currentProfileNotifier().value();
  if (!current || current->photos.contains(photo)) co_return;
  QStringList photos = current->photos;
  photos.append(photo);
  const TeacherProfile changed = current->copyWith({.photos = photos});
  currentProfileNotifier().set(changed);
  saveLocalProfileCache(changed, false);
  dropCustomPhotosCache();
  refreshPublicProfileCache(changed);
}

QCoro::Task<> TeacherAuthService::removeTeacherPhoto(QString value) {
  const auto user = currentUser();
  const QString photo = value.trimmed();
  if (!user || photo.isEmpty()) co_return;
  co_await teacherDocument(user->uid).update(photosChange(photo, false));
  const auto current = currentProfileNotifier().value();
  if (!current) co_return;
  QStringList photos = current->photos;
  photos.removeOne(photo);
  const TeacherProfile changed = current->copyWith({.photos = photos});
  currentProfileNotifier().set(changed);
  // The public copy is filed under the claimed name, so a profile without one has nothing to
  // refresh.
  if (!changed.claimedTeacherName.isEmpty()) rememberPublicProfile(changed.claimedTeacherName, changed);
}

// Call this once the profile no longer holds the picture: while the loaded profile still shows it
// as photo, cover or gallery entry, nothing is deleted. A failed deletion is only logged, so
// replacing a picture does not fail because of it.
QCoro::Task<> TeacherAuthService::discardPicture(QString value) {
  const auto user = currentUser();
  const QString picture = value.trimmed();
  if (!user || picture.isEmpty()) co_return;
  const auto profile = currentProfileNotifier().value();
  if (profile && refersTo(*profile, picture)) co_return;
  const std::optional<QString> object = ownPictureObject(user->uid, picture);
  if (!object) co_return;
  try {
    co_await Cloud::files().remove(*object);
  } catch (const std::exception &error) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("TeacherAuthService removal of a replaced picture error: ") + *object + QStringLiteral(" (") +
               QString::fromUtf8(error.what()) + QLatin1Char(')');
  }
}
