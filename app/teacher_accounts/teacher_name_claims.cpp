/*
 * Reads and writes the documents that tie a teacher key or a slug to one account. Ids are checked
 * before a path is built, and an empty id or path stops the work before any request is sent. Reads
 * answer "none" alike for a missing claim, a claim without a uid and a failed read, and store
 * errors are logged, not thrown. A name is written only where no owner was found, whereas a slug
 * can also be taken back by an account whose profile is older than the claim.
 */
#include "teacher_accounts/teacher_name_claims.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/field_value.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "teacher_accounts/teachers_service.h"

namespace teacher_name_claims {
namespace {
const QString kNames = QStringLiteral("teacher_names");
const QString kSlugs = QStringLiteral("teacher_slugs");

// The result "none" means that no owner could be read, not that the claim is surely free. The path
// is taken by value because the coroutine suspends while the caller's string may go away.
QCoro::Task<std::optional<QString>> ownerAt(QString path) {
  if (path.isEmpty()) co_return std::nullopt;
  try {
    const DocumentReference ref = Cloud::documents().doc(path);
    const DocumentSnapshot claim = co_await ref.get();
    const QString uid = claim.exists ? json::string(claim.data, "uid") : QString();
    if (!uid.isEmpty()) co_return uid;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << "TeacherNameClaims.owner error:" << QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

Json claimFields(const QString &uid, const QString &name) {
  return Json{{"uid", json::toStd(uid)}, {"name", json::toStd(name)}, {"claimedAt", FieldValue::serverTimestamp()}};
}
}  // namespace

QString nameClaimId(const QString &name) {
  // Names that reduce to the same teacher key share one claim, whichever spelling came first.
  QString key = TeachersService::teacherKey(name.trimmed());
  if (key.isEmpty() || !cloud_ids::idProblem(key).isEmpty()) return {};
  return key;
}

Json slugClaimFields(const QString &uid) {
  // The store fills in the time, so the comparison with a profile's creation date does not depend
  // on a device's clock.
  return Json{{"uid", json::toStd(uid)}, {"claimedAt", FieldValue::serverTimestamp()}};
}

Json slugTakenBackFields(const QString &uid) {
  // Carries a fresh claimedAt too, so the date then tells when the slug was taken back. The mark
  // is what makes claimStoredSlug stop on any later attempt.
  Json fields = slugClaimFields(uid);
  fields[slugTakenBackField] = true;
  return fields;
}

QString slugClaimPath(const QString &slug) {
  if (slug.isEmpty() || !cloud_ids::idProblem(slug).isEmpty()) return {};
  return kSlugs + QLatin1Char('/') + slug;
}

QCoro::Task<> claimNames(QString uid, QStringList names) {
  if (uid.isEmpty()) co_return;
  // Names are handled one after another, each with its own try block, so a failed write does not
  // keep the following names from being claimed.
  for (const QString &name : names) {
    const QString id = nameClaimId(name);
    if (id.isEmpty()) continue;
    const QString path = kNames + QLatin1Char('/') + id;
    const std::optional<QString> owner = co_await ownerAt(path);
    const DocumentReference ref = Cloud::documents().doc(path);
    const Json fields = claimFields(uid, name.trimmed());
    try {
      // An existing claim is left alone even when it is the account's own, so its name and date
      // stay as first stored.
      if (!owner) co_await ref.set(fields);
    } catch (const std::exception &e) {
      qCWarning(lcTeacherAccounts).noquote() << "TeacherNameClaims.claimNames error:" << QString::fromUtf8(e.what());
    }
  }
}

QCoro::Task<std::optional<QString>> ownerOfName(QString name) {
  const QString id = nameClaimId(name);
  if (id.isEmpty()) co_return std::nullopt;
  const QString path = kNames + QLatin1Char('/') + id;
  co_return co_await ownerAt(path);
}

QString nameClaimPath(const QString &id) {
  if (id.isEmpty() || !cloud_ids::idProblem(id).isEmpty()) return {};
  return kNames + QLatin1Char('/') + id;
}

QCoro::Task<std::optional<QString>> ownerOfClaim(QString id) { co_return co_await ownerAt(nameClaimPath(id)); }

QCoro::Task<std::optional<QString>> nameClaimedBy(QString uid, QString key) {
  // Takes a finished teacher key, not a name: nothing is normalised here.
  if (uid.isEmpty() || key.isEmpty() || !cloud_ids::idProblem(key).isEmpty()) co_return std::nullopt;
  try {
    const DocumentReference ref = Cloud::documents().doc(kNames + QLatin1Char('/') + key);
    const DocumentSnapshot claim = co_await ref.get();
    const QString name = claim.exists ? json::string(claim.data, "name") : QString();
    // For a missing document the name is empty, so the result is none whatever the uid comparison
    // gives.
    if (json::string(claim.data, "uid") == uid && !name.isEmpty()) co_return name;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << "TeacherNameClaims.nameClaimedBy error:" << QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<SlugClaim>> slugClaimOf(QString slug) {
  const QString path = slugClaimPath(slug);
  if (path.isEmpty()) co_return std::nullopt;
  try {
    const DocumentReference ref = Cloud::documents().doc(path);
    const DocumentSnapshot claim = co_await ref.get();
    const QString uid = claim.exists ? json::string(claim.data, "uid") : QString();
    if (!uid.isEmpty()) {
      // A claim without a readable date is still returned, with claimedAt empty; madeBefore then
      // lets every profile come before it.
      const auto at = claim.data.find("claimedAt");
      co_return SlugClaim{uid, json::boolean(claim.data, slugTakenBackField),
                          at != claim.data.end() ? Timestamp::fromJson(*at) : std::nullopt};
    }
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << "TeacherNameClaims.slugClaim error:" << QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

// The comparison is strict: against a claim dated 200, a profile made at 100 came first, but one
// made at 200 did not. A profile that is no JSON object counts as undated.
bool madeBefore(const Json &profile, const SlugClaim &claim) {
  const auto at = profile.is_object() ? profile.find("createdAt") : profile.end();
  const std::optional<Timestamp> made =
      profile.is_object() && at != profile.end() ? Timestamp::fromJson(*at) : std::nullopt;
  return !claim.claimedAt || (made && *made < *claim.claimedAt);
}

QCoro::Task<> claimStoredSlug(QString uid, QString slug, std::optional<Timestamp> profileCreatedAt) {
  const QString path = slugClaimPath(slug.trimmed());
  if (uid.isEmpty() || path.isEmpty()) co_return;
  const std::optional<SlugClaim> claim = co_await slugClaimOf(slug.trimmed());
  // Nothing is left to do when the account already holds the slug, and a claim taken back once is
  // final, even for an older profile.
  if (claim && (claim->uid == uid || claim->takenBack)) co_return;
  // Only a profile older than the claim carried the slug first; a younger one leaves it be.
  if (claim && claim->claimedAt && !(profileCreatedAt && *profileCreatedAt < *claim->claimedAt)) co_return;
  std::optional<QString> failure;
  try {
    // Writes the plain fields for an unclaimed slug and the marked ones over another account's
    // claim. The write replaces the whole document, so the former holder's uid is gone afterwards.
    co_await Cloud::documents().doc(path).set(claim ? slugTakenBackFields(uid) : slugClaimFields(uid));
  } catch (const std::exception &e) {
    failure = QString::fromUtf8(e.what());
  }
  if (failure) qCWarning(lcTeacherAccounts).noquote() << "TeacherNameClaims.claimStoredSlug error:" << *failure;
}
}  // namespace teacher_name_claims
