// The photo behind any author name: a directory from teacher key to photo address, filled
// once a run from the built-in teachers, the map saved by earlier runs, the photos of the
// teachers' profiles in the cloud and the teachers page of the deployment's web site.
#include <QCoroSignal>
#include <QPair>
#include <QRegularExpression>
#include <QUrl>

#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/config.h"
#include "platform/core/detached_task.h"
#include "platform/core/http_client.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "teacher_accounts/teacher_accounts_preference_keys.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"

// The directory's state, held in coroutine frames (so not in the anonymous namespace).
struct TeacherPhotoDirectoryState {
  QList<QPair<QString, QString>> entries;  // key, photo; in first-insertion order
  // Raised before the first wait in syncFromWebsite and not lowered there, also after an error, so
  // a second call returns false at once. Only the testing reset lowers it.
  bool websiteSyncStarted = false;
  // Set while one caller reads the cloud photos; callers arriving meanwhile wait on it instead of
  // starting a second read.
  std::shared_ptr<TaskCompletion> cloudFetch;
  // Filled before the completion is announced, because the waiting callers take their answer from
  // here.
  QMap<QString, QString> cloudFetchResult;
};
using PhotoDirectory = TeacherPhotoDirectoryState;

namespace {

// Six hours (6 * 60 * 60 * 1000), applied to both the saved cloud map and the saved site map.
constexpr qint64 kPhotoLifetimeMs = 21600000;

// Built on first use. The reset assigns into this same object, so a reference held across a wait
// stays valid.
PhotoDirectory &photoDirectory() {
  static PhotoDirectory directory;
  return directory;
}

// A missing key gives a null string, which compares equal to an empty photo.
QString photoFor(const QString &key) {
  for (const auto &entry : photoDirectory().entries) {
    if (entry.first == key) return entry.second;
  }
  return QString();
}

// True when the entry changed.
bool setPhoto(const QString &key, const QString &photo) {
  for (auto &entry : photoDirectory().entries) {
    if (entry.first == key) {
      if (entry.second == photo) return false;
      entry.second = photo;
      return true;
    }
  }
  // New keys go to the end and changed ones keep their place. The order matters because
  // getPhotoUrl returns the first partial match.
  photoDirectory().entries.append({key, photo});
  return true;
}

// Nothing stored is an empty map. Text that does not parse becomes null JSON, fails the object
// check and throws, which savedMap catches. Values that are empty or not text are dropped.
QMap<QString, QString> textMap(const QString &stored) {
  QMap<QString, QString> out;
  if (stored.isEmpty()) return out;
  const Json map = json::parse(stored).value_or(Json());
  if (!map.is_object()) throw std::runtime_error("saved photo map does not decode");
  for (auto it = map.begin(); it != map.end(); ++it) {
    if (it->is_string() && !it->get<std::string>().empty())
      out.insert(QString::fromStdString(it.key()), QString::fromStdString(it->get<std::string>()));
  }
  return out;
}

// The map stored under key; a damaged one is kept aside (so the next save writes a fresh map)
// and reads as empty, so one bad write never stops every later sync. It only caches what the
// directory serves anybody, so the user is not troubled with it.
QMap<QString, QString> savedMap(const QString &key, const QString &reader) {
  try {
    return textMap(Preferences::getString(key, QString()));
  } catch (const std::exception &e) {
    preference_aside::keepAside({key, reader, {}}, QString::fromUtf8(e.what()));
    return {};
  }
}

QString mapText(const QList<QPair<QString, QString>> &entries) {
  Json map = Json::object();
  for (const auto &entry : entries) map[json::toStd(entry.first)] = json::toStd(entry.second);
  return QString::fromStdString(map.dump());
}

QString mapText(const QMap<QString, QString> &entries) {
  Json map = Json::object();
  for (auto it = entries.begin(); it != entries.end(); ++it) map[json::toStd(it.key())] = json::toStd(it.value());
  return QString::fromStdString(map.dump());
}

// The teachers page of the deployment's own site, http or https only; none when unset.
std::optional<QUrl> teachersPage() {
  const QUrl host(Config::value(QStringLiteral("endpoints.webHost")).trimmed());
  const QString scheme = host.scheme().toLower();
  if (host.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
  // The copy keeps scheme, host and port, while the path and query are replaced: a setting with
  // path /app and query x=1 gives /p/teachers.html with no query.
  QUrl page = host;
  page.setPath(QStringLiteral("/p/teachers.html"));
  page.setQuery(QString());
  return page;
}

// Tries three sources in turn: the saved map while it is young enough, the teachers collection,
// then the saved map whatever its age.
QCoro::Task<QMap<QString, QString>> readCloudPhotos() {
  QMap<QString, QString> saved;
  saved =
      savedMap(teacher_accounts_preferences::cloudPhotos.storedKey(), QStringLiteral("fetchAllCustomTeacherPhotos"));
  // A map saved five hours ago (18000000 ms) is served without asking the cloud; at exactly six
  // hours it no longer is.
  if (!saved.isEmpty() && Clock::nowMs() - teacher_accounts_preferences::cloudPhotosTime.get() < kPhotoLifetimeMs) {
    TeacherAuthService::customPhotosCache() = saved;
    co_return saved;
  }
  QMap<QString, QString> fresh;
  try {
    const QuerySnapshot all = co_await Cloud::documents().collection(QStringLiteral("teachers")).get();
    for (const DocumentSnapshot &doc : all.docs) {
      const TeacherProfile profile = TeacherProfile::fromCacheMap(doc.id, doc.data);
      // One profile can be found under either of its names. When two documents share a name, the
      // later one's photo replaces the earlier, as insert overwrites. The names are raw here;
      // syncFirestoreTeacherPhotos turns them into keys.
      for (const QString &name : {profile.claimedTeacherName, profile.displayName}) {
        if (name.isEmpty()) continue;
        // Done before the photo test, so a profile without a photo is handed over as well.
        TeacherAuthService::rememberPublicProfile(name, profile);
        if (!profile.photoUrl.isEmpty()) fresh.insert(name, profile.photoUrl);
      }
    }
    // An empty result is not stored and does not renew the time, so it cannot wipe the saved map;
    // control falls through to the older photos.
    if (!fresh.isEmpty()) {
      TeacherAuthService::customPhotosCache() = fresh;
      teacher_accounts_preferences::cloudPhotos.set(mapText(fresh));
      teacher_accounts_preferences::cloudPhotosTime.set(Clock::nowMs());
      co_return fresh;
    }
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("fetchAllCustomTeacherPhotos notice: ") + QString::fromUtf8(e.what());
  }
  // With nothing saved, whatever was gathered goes back without filling the cache here, so a later
  // call can read the cloud again.
  if (saved.isEmpty()) co_return fresh;
  TeacherAuthService::customPhotosCache() = saved;
  co_return saved;
}

}  // namespace

// Answers from the cache when it is filled, joins a read already under way, or becomes the one
// reader that the others wait for.
QCoro::Task<QMap<QString, QString>> TeacherAuthService::fetchAllCustomTeacherPhotos() {
  if (customPhotosCache()) co_return *customPhotosCache();
  PhotoDirectory &d = photoDirectory();
  if (d.cloudFetch) {
    // This own share keeps the completion alive after the reader has dropped the one in the
    // directory.
    const auto waiting = d.cloudFetch;
    // The signal is sent once, so waiting for it after done is set would never end.
    if (!waiting->done) co_await qCoro(waiting.get(), &TaskCompletion::finished);
    co_return d.cloudFetchResult;
  }
  const auto mine = std::make_shared<TaskCompletion>();
  d.cloudFetch = mine;
  const QMap<QString, QString> result = co_await readCloudPhotos();
  // The result and the done flag must be in place before finished is emitted, since waiting
  // callers may resume on that signal and read the result.
  d.cloudFetchResult = result;
  mine->done = true;
  // The directory may have been reset during the wait and hold a newer read; only this call's own
  // completion is cleared.
  if (photoDirectory().cloudFetch == mine) photoDirectory().cloudFetch.reset();
  emit mine->finished();
  co_return result;
}

QCoro::Task<bool> TeachersService::syncFirestoreTeacherPhotos() {
  bool changed = false;
  try {
    const QMap<QString, QString> photos = co_await TeacherAuthService::fetchAllCustomTeacherPhotos();
    for (auto it = photos.begin(); it != photos.end(); ++it) {
      // Different names may share a key; the one later in the map's order then wins.
      const QString key = teacherKey(it.key());
      if (photoFor(key) != it.value() && setPhoto(key, it.value())) changed = true;
    }
  } catch (const std::exception &e) {
    // The saved photos stay as they are until the next sync.
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("TeacherPhotoDirectory sync error: ") + QString::fromUtf8(e.what());
    co_return false;
  }
  co_return changed;
}

// Applies the sources in rising priority: built-in teachers, saved map, cloud, web page. Each
// overwrites the photo an earlier one gave for the same key. The result tells whether the cloud or
// the page changed anything.
QCoro::Task<bool> TeachersService::syncFromWebsite() {
  PhotoDirectory &d = photoDirectory();
  if (d.websiteSyncStarted) co_return false;
  d.websiteSyncStarted = true;
  bool changed = false;
  try {
    for (const TeacherInfo &teacher : knownTeachers()) {
      // The result of setPhoto is ignored, so built-in photos alone do not count as a change or
      // cause a save.
      if (!teacher.photo.isEmpty()) setPhoto(teacherKey(teacher.name), teacher.photo);
    }
    // Must be read before savedMap, which may move a damaged text aside. Text that was there
    // before and is not stored afterwards means exactly that, and keptAside records it.
    const bool hadSaved = !teacher_accounts_preferences::sitePhotos.get().isEmpty();
    const QMap<QString, QString> saved = savedMap(teacher_accounts_preferences::sitePhotos.storedKey(),
                                                  QStringLiteral("TeachersService syncFromWebsite"));
    const bool keptAside = hadSaved && !teacher_accounts_preferences::sitePhotos.isStored();
    // The saved keys already went through teacherKey when the directory was written, so they are
    // used as they are.
    for (auto it = saved.begin(); it != saved.end(); ++it) setPhoto(it.key(), it.value());
    changed = co_await syncFirestoreTeacherPhotos();
    // A saved map younger than six hours makes the page request unnecessary. One that was kept
    // aside does not count, so the page is read to rebuild it.
    if (hadSaved && !keptAside &&
        Clock::nowMs() - teacher_accounts_preferences::sitePhotosTime.get() < kPhotoLifetimeMs)
      co_return changed;
    const auto page = teachersPage();
    if (!page) co_return changed;
    HttpRequestOptions options;
    options.timeoutMs = 5000;
    options.maxBytes = 4 * 1024 * 1024;
    const HttpResponse response = co_await HttpClient::get(*page, options);
    // Leaving here does not renew the saved time, so a later run asks for the page again.
    if (response.status != 200 || !response.error.isEmpty()) co_return changed;
    // Takes a quoted name and the nearest quoted img after it, even across line breaks: name: "A",
    // img: "u" captures A and u.
    static const QRegularExpression entry(
        QStringLiteral("name\\s*:\\s*\"([^\"]+)\"[\\s\\S]*?img\\s*:\\s*\"([^\"]+)\""));
    auto matches = entry.globalMatch(QString::fromUtf8(response.body));
    while (matches.hasNext()) {
      const QRegularExpressionMatch match = matches.next();
      const QString name = match.captured(1).trimmed();
      QString photo = match.captured(2).trimmed();
      // The prefix test accepts both http and https and skips relative addresses.
      if (name.isEmpty() || !photo.startsWith(QStringLiteral("http"))) continue;
      // Both size parts become /s220/ before the comparison below, so an address already stored in
      // that form is not seen as a change on every sync.
      photo.replace(QStringLiteral("/s1600/"), QStringLiteral("/s220/"))
          .replace(QStringLiteral("/s320/"), QStringLiteral("/s220/"));
      const QString key = teacherKey(name);
      if (photoFor(key) == photo) continue;
      if (setPhoto(key, photo)) changed = true;
    }
    // Renewed even when nothing changed, so runs in the next six hours skip the page.
    teacher_accounts_preferences::sitePhotosTime.set(Clock::nowMs());
    // Saves the whole directory, built-in and cloud photos included, not only what the page gave.
    // After a damaged map was set aside it is written even without a change.
    if (changed || keptAside) teacher_accounts_preferences::sitePhotos.set(mapText(d.entries));
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << "TeachersService.syncFromWebsite error:" << QString::fromUtf8(e.what());
  }
  co_return changed;
}

// Looks from the most specific source to the least: the signed-in teacher's own profile, a cached
// profile, the exact key, a partly matching key, then the built-in list.
QString TeachersService::getPhotoUrl(const QString &name) {
  const QString key = teacherKey(name);
  // Every text contains the empty text, so an empty key would match the first entry of any partial
  // search below.
  if (key.isEmpty()) return QString();
  if (const auto own = TeacherAuthService::currentProfileNotifier().value(); own && !own->photoUrl.isEmpty()) {
    for (const QString &ownName : {own->claimedTeacherName, own->displayName}) {
      const QString ownKey = teacherKey(ownName);
      // Either key may contain the other: "abc" matches "abcd" and the reverse. This lets a
      // shortened or extended name find the photo.
      if (!ownKey.isEmpty() && (ownKey == key || ownKey.contains(key) || key.contains(ownKey))) return own->photoUrl;
    }
  }
  if (const auto cached = TeacherAuthService::getCachedProfileFor(name); cached && !cached->photoUrl.isEmpty())
    return cached->photoUrl;
  QString exact = photoFor(key);
  if (!exact.isEmpty()) return exact;
  // Reached only without an exact match; among several partial matches the earliest inserted wins.
  for (const auto &entry : photoDirectory().entries) {
    if (!entry.second.isEmpty() && !entry.first.isEmpty() && (entry.first.contains(key) || key.contains(entry.first)))
      return entry.second;
  }
  // Covers the time before syncFromWebsite has put the built-in photos into the directory.
  for (const TeacherInfo &teacher : knownTeachers()) {
    const QString known = teacherKey(teacher.name);
    if (!teacher.photo.isEmpty() && !known.isEmpty() && (known == key || known.contains(key) || key.contains(known)))
      return teacher.photo;
  }
  return QString();
}

void TeachersService::resetPhotoDirectoryForTesting() { photoDirectory() = PhotoDirectory(); }
