// Changes of the signed-in teacher's profile: named fields merged into the document, then a
// new published copy, the device cache and the public cache.
#include <QRegularExpression>
#include <algorithm>

#include "platform/core/clock.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/query.h"
#include "platform/cloud/cloud_app.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/platform_services.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_document.h"
#include "teacher_accounts/teacher_name_claims.h"
#include "teacher_accounts/shown_name_policy.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/transaction.h"
#include "platform/cloud/write_batch.h"
#include "platform/core/detached_task.h"
#include "teacher_accounts/teacher_private_fields.h"

namespace {

std::optional<QString> trimmedOf(const std::optional<QString> &text) {
  if (!text || text->isNull()) return std::nullopt;
  return text->trimmed().isNull() ? QString(0, QChar()) : text->trimmed();
}

// The change map and the matching record changes, outside any coroutine.
std::pair<Json, TeacherProfileChanges> changesOf(const TeacherProfileEdits &e) {
  Json map = Json::object();
  TeacherProfileChanges changes;
  const auto text = [&map](const char *key, const std::optional<QString> &value, std::optional<QString> &into) {
    if (const auto trimmed = trimmedOf(value)) {
      map[key] = json::toStd(*trimmed);
      into = *trimmed;
    }
  };
  if (const auto name = trimmedOf(e.displayName); name && !name->isEmpty()) {
    map["displayName"] = json::toStd(*name);
    changes.displayName = *name;
  }
  text("examHeaderNameEn", e.examHeaderNameEn, changes.examHeaderNameEn);
  text("schoolName", e.schoolName, changes.schoolName);
  text("photoUrl", e.photoUrl, changes.photoUrl);
  text("coverUrl", e.coverUrl, changes.coverUrl);
  text("phone", e.phone, changes.phone);
  text("whatsapp", e.whatsapp, changes.whatsapp);
  text("telegram", e.telegram, changes.telegram);
  text("facebook", e.facebook, changes.facebook);
  text("bio", e.bio, changes.bio);
  text("teachingLocations", e.teachingLocations, changes.teachingLocations);
  text("governorate", e.governorate, changes.governorate);
  if (e.allowReviews) map["allowReviews"] = *e.allowReviews;
  if (e.allowContact) map["allowContact"] = *e.allowContact;
  if (e.centerSchedules) {
    Json schedules = Json::array();
    for (const Json &entry : *e.centerSchedules) schedules.push_back(entry);
    map["centerSchedules"] = schedules;
  }
  changes.allowReviews = e.allowReviews;
  changes.allowContact = e.allowContact;
  changes.centerSchedules = e.centerSchedules;
  return {map, changes};
}

Query slugHolders(const QString &slug) {
  return CollectionReference(Platform::services().cloudDatabase, QStringLiteral("teachers"))
      .where(QStringLiteral("appSlug"), WhereOp::equal, Json(json::toStd(slug)))
      .limit(2);
}

// Keys of the app configuration that older versions stored and no save keeps: the app
// passcode's salted hash, which every student reads and which let a client test guesses on its
// own. A save removes them from the stored configuration (a merge keeps keys it does not name).
const QStringList &retiredAppConfigKeys() {
  static const QStringList keys = {QStringLiteral("accessPasscodeHash")};
  return keys;
}

Json appFields(const QString &slug, Json config) {
  for (const QString &key : retiredAppConfigKeys()) config[json::toStd(key)] = FieldValue::deleteField();
  return Json{{"appSlug", json::toStd(slug)}, {"appConfig", config}};
}

void stampAppConfig(Json &config, const QString &slug) {
  config["slug"] = json::toStd(slug);
  config["updatedAt"] = json::toStd(Clock::isoLocal(Clock::now()));
}

void claimNameLater(const QString &uid, const QString &name) {
  runDetached(teacher_name_claims::claimNames(uid, QStringList{name}));
}

Json takenBy(const QString &holder) { return Json{{"takenBy", json::toStd(holder)}}; }

// One transaction reads the slug's claim and creates it only while it is free, so two accounts
// racing for one slug never both get it: the one that commits second runs again on the
// winner's claim and is told the slug is taken. The account's old claim is given up with it.
// With takeBack (the account's profile carried the slug first), a claim another account made
// since is taken back, once.
QCoro::Task<Json> storeAppWithin(Transaction &tx, QString uid, QString slug, QString previous, Json config,
                                 bool takeBack) {
  const DocumentReference claim = Cloud::documents().doc(teacher_name_claims::slugClaimPath(slug));
  const DocumentSnapshot held = co_await tx.get(claim);
  const QString holder = held.exists ? json::string(held.data, "uid") : QString();
  const bool another = held.exists && holder != uid;
  if (another && (!takeBack || json::boolean(held.data, teacher_name_claims::slugTakenBackField)))
    co_return takenBy(holder.isEmpty() ? QStringLiteral("?") : holder);
  const QString previousPath = teacher_name_claims::slugClaimPath(previous);
  if (previous != slug && !previousPath.isEmpty()) {
    const DocumentReference old = Cloud::documents().doc(previousPath);
    const DocumentSnapshot oldClaim = co_await tx.get(old);
    if (oldClaim.exists && json::string(oldClaim.data, "uid") == uid) tx.remove(old);
  }
  if (!held.exists) tx.set(claim, teacher_name_claims::slugClaimFields(uid));
  if (another) tx.set(claim, teacher_name_claims::slugTakenBackFields(uid));
  tx.set(teacherDocument(uid), appFields(slug, config), SetOptions::withMerge());
  co_return Json::object();
}

// Not a coroutine itself, so the transaction's body is no temporary of a coroutine frame.
QCoro::Task<Json> storeAppInTransaction(const QString &uid, const QString &slug, const QString &previous,
                                        const Json &config, bool takeBack) {
  std::function<QCoro::Task<Json>(Transaction &)> body = [uid, slug, previous, config, takeBack](Transaction &tx) {
    return storeAppWithin(tx, uid, slug, previous, config, takeBack);
  };
  return Cloud::documents().runTransaction(std::move(body));
}

TeacherProfile withApp(const TeacherProfile &profile, const QString &slug, const Json &config) {
  return profile.copyWith({.appConfig = config, .appSlug = slug});
}

}  // namespace

QCoro::Task<bool> TeacherAuthService::updateProfile(TeacherProfileEdits edits) {
  const auto user = currentUser();
  if (!user) co_return false;
  // A name the store would refuse (another account's, or the platform's) is left out, so the
  // rest of the change is stored; the profile sheet says why before it calls this.
  if (edits.displayName && !edits.displayName->trimmed().isEmpty()) {
    const QString refused = co_await shown_name_policy::refusalFor(*edits.displayName, user->uid);
    if (!refused.isEmpty()) {
      qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("updateProfile name refused: ") + refused;
      edits.displayName.reset();
    }
  }
  const auto planned = changesOf(edits);
  const Json &map = planned.first;
  const TeacherProfileChanges &changes = planned.second;
  if (map.empty()) co_return false;

  const std::optional<TeacherProfile> before = currentProfileNotifier().value();
  bool written = false;
  try {
    co_await mergeTeacherFields(user->uid, map);
    written = true;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("updateProfile remote fallback notice: ") + QString::fromUtf8(e.what());
  }
  if (written && changes.displayName) claimNameLater(user->uid, *changes.displayName);
  if (const auto current = currentProfileNotifier().value()) {
    const TeacherProfile changed = current->copyWith(changes);
    currentProfileNotifier().set(changed);
    saveLocalProfileCache(changed, !written);
    co_await syncBrandingToLocalTools(changed);
    dropCustomPhotosCache();
    refreshPublicProfileCache(changed);
  }
  // The pictures the stored profile referred to until now, once it refers to their successors.
  if (written && before) {
    if (changes.photoUrl && *changes.photoUrl != before->photoUrl) runDetached(discardPicture(before->photoUrl));
    if (changes.coverUrl && *changes.coverUrl != before->coverUrl) runDetached(discardPicture(before->coverUrl));
  }
  co_return written;
}

QString TeacherAuthService::sanitizeAppSlug(const QString &text) {
  static const QRegularExpression other(QStringLiteral("[^a-z0-9-]+"));
  static const QRegularExpression dashes(QStringLiteral("-+"));
  static const QRegularExpression edges(QStringLiteral("^-+|-+$"));
  QString slug = text.trimmed().toLower();
  slug.replace(other, QStringLiteral("-")).replace(dashes, QStringLiteral("-")).remove(edges);
  if (slug.size() > 40) slug = slug.left(40).remove(edges);
  return slug;
}

QCoro::Task<std::optional<QString>> TeacherAuthService::saveTeacherAppConfig(Json appConfig, QString typedSlug) {
  const auto user = currentUser();
  if (!user) co_return QStringLiteral(u"يرجى تسجيل الدخول بحساب المعلم أولاً لحفظ تطبيقك الخاص.");
  const QString slug = sanitizeAppSlug(typedSlug);
  if (slug.size() < 3) {
    co_return QStringLiteral(u"رابط التطبيق يجب أن يتكون من 3 أحرف إنجليزية أو أرقام على الأقل (مثال: mr-ahmed).");
  }
  // The slug is the account's claim: taken when another account holds it, or when another
  // profile carries it (one from before claims, which keeps it: the look-up prefers it); claimed
  // in the same transaction that stores it in the profile (the store checks the two together),
  // and the old one given up. A profile that carried the slug first is never locked out of it:
  // a claim another account made since (with its own profile taking the slug) is taken back. A
  // check that cannot run is passed over: the transaction below still refuses a slug another
  // account has claimed.
  const QString taken = QStringLiteral(u"هذا الرابط (") + slug +
                        QStringLiteral(u") مستخدم بالفعل من قِبل معلم آخر؛ جرّب إضافة رقم أو اسم العائلة.");
  std::optional<teacher_name_claims::SlugClaim> claim;
  QuerySnapshot holders;
  try {
    claim = co_await teacher_name_claims::slugClaimOf(slug);
    const Query carriers = slugHolders(slug);
    holders = co_await carriers.get();
  } catch (const std::exception &e) {
    claim.reset();
    holders = {};
    qCWarning(lcTeacherAccounts).noquote()
        << "TeacherAuthService.saveTeacherAppConfig error:" << QString::fromUtf8(e.what());
  }
  const bool claimedElsewhere = claim && claim->uid != user->uid;
  // Carried first: this profile carries the slug and was made before the other account's claim.
  const bool carriedHere =
      claimedElsewhere && std::any_of(holders.docs.begin(), holders.docs.end(), [&](const DocumentSnapshot &holder) {
        return holder.id == user->uid && teacher_name_claims::madeBefore(holder.data, *claim);
      });
  const bool takeBack = claimedElsewhere && carriedHere && !claim->takenBack;
  if (claimedElsewhere && !takeBack) co_return taken;
  // A claim taken back (or being taken back) is the look-up's first answer, whatever other
  // profiles carry the slug since.
  const bool takenBackHere = takeBack || (claim && claim->uid == user->uid && claim->takenBack);
  for (const DocumentSnapshot &holder : holders.docs) {
    if (holder.id != user->uid && !takenBackHere) co_return taken;
  }
  Json config = appConfig.is_object() ? appConfig : Json::object();
  for (const QString &key : retiredAppConfigKeys()) config.erase(json::toStd(key));
  stampAppConfig(config, slug);
  const auto before = currentProfileNotifier().value();
  const QString previous = before ? before->appSlug : QString();
  const Json stored = co_await storeAppInTransaction(user->uid, slug, previous, config, takeBack);
  if (json::string(stored, "takenBy").size() > 0) co_return taken;
  if (const auto current = currentProfileNotifier().value()) {
    const TeacherProfile changed = withApp(*current, slug, config);
    currentProfileNotifier().set(changed);
    saveLocalProfileCache(changed, false);
    refreshPublicProfileCache(changed);
  }
  co_return std::nullopt;
}
