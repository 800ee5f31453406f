// Directory-name claims and the lookup of a profile by an author name.
#include <limits>
#include <utility>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/field_value.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/user_facing_error.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_document.h"
#include "teacher_accounts/teacher_name_claims.h"

namespace {

DocumentReference claimDocument(const QString &uid) {
  return Cloud::documents().collection(QStringLiteral("teacher_claims")).doc(uid);
}

QString firstFilled(std::initializer_list<QString> values) {
  for (const QString &value : values) {
    if (!value.trimmed().isEmpty()) return value.trimmed();
  }
  return QString(0, QChar());
}

// Outside the coroutine: g++ 12 miscompiles braced initialisers inside them.
Json claimFields(const CloudUser &user, const QString &note, const QString &claimedName, const QString &contactPhone) {
  const auto profile = TeacherAuthService::currentProfileNotifier().value();
  const QString teacherName = firstFilled({profile ? profile->displayName : QString(), user.displayName});
  const QString phone =
      firstFilled({contactPhone, profile ? profile->phone : QString(), profile ? profile->whatsapp : QString()});
  return Json{{"uid", json::toStd(user.uid)},
              {"email", json::toStd(user.email)},
              {"teacherName", json::toStd(teacherName)},
              {"claimedName", json::toStd(claimedName.trimmed())},
              {"phone", json::toStd(phone)},
              {"notes", json::toStd(note.trimmed())},
              {"status", "pending"},
              {"requestedAt", FieldValue::serverTimestamp()}};
}

std::optional<QString> statusFor(const DocumentSnapshot &claim, const QString &name) {
  if (!claim.exists || !claim.data.is_object()) return std::nullopt;
  const Json &claimed = claim.data.contains("claimedName") ? claim.data["claimedName"] : Json("");
  if (!claimed.is_string() || QString::fromStdString(claimed.get<std::string>()).trimmed() != name.trimmed())
    return std::nullopt;
  const auto status = claim.data.find("status");
  if (status == claim.data.end() || status->is_null()) return QStringLiteral("pending");
  if (!status->is_string()) return std::nullopt;
  return QString::fromStdString(status->get<std::string>());
}

TeacherAuthService::ClaimState claimStateOf(const QString &name, const QString &status) {
  TeacherAuthService::ClaimState state;
  state.claimedName = name;
  state.status = status;
  return state;
}

Query teachersWhere(const char *field, const QString &name, int limit) {
  return Cloud::documents()
      .collection(QStringLiteral("teachers"))
      .where(QString::fromLatin1(field), WhereOp::equal, Json(json::toStd(name)))
      .limit(limit);
}

// How many profiles carrying one unclaimed name are weighed against each other.
constexpr int kNameCarriersWeighed = 20;

// Of the profiles that carry a name nobody claimed, the one that carried it first: the oldest
// account (an account without a creation time counts as the newest), then the lower id, so the
// answer does not hang on the order the store lists them in and a later profile that copies the
// name does not take the page over.
std::optional<DocumentSnapshot> firstCarrier(const std::vector<DocumentSnapshot> &carriers) {
  std::optional<DocumentSnapshot> first;
  auto createdAt = [](const DocumentSnapshot &doc) {
    const auto stamp = doc.data.is_object() && doc.data.contains("createdAt")
                           ? Timestamp::fromJson(doc.data["createdAt"])
                           : std::nullopt;
    return stamp ? stamp->microsSinceEpoch() : std::numeric_limits<qint64>::max();
  };
  for (const DocumentSnapshot &doc : carriers) {
    if (!first || std::pair(createdAt(doc), doc.id) < std::pair(createdAt(*first), first->id)) first = doc;
  }
  return first;
}

}  // namespace

QCoro::Task<> TeacherAuthService::claimTeacherProfile(QString note, QString claimedName, QString contactPhone) {
  const auto user = currentUser();
  if (!user) throw UserFacingError(QStringLiteral(u"يجب تسجيل الدخول أولاً"));
  co_await claimDocument(user->uid).set(claimFields(*user, note, claimedName, contactPhone), SetOptions::withMerge());
}

QCoro::Task<std::optional<QString>> TeacherAuthService::checkClaimStatus(QString name) {
  const auto user = currentUser();
  if (!user) co_return std::nullopt;
  try {
    const DocumentSnapshot claim = co_await claimDocument(user->uid).get();
    co_return statusFor(claim, name);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("checkClaimStatus error: ") + QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<TeacherAuthService::ClaimState>> TeacherAuthService::myClaim() {
  const auto user = currentUser();
  if (!user) co_return std::nullopt;
  try {
    const DocumentSnapshot claim = co_await claimDocument(user->uid).get();
    const QString name = claim.data.value("claimedName", Json("")).is_string()
                             ? QString::fromStdString(claim.data.value("claimedName", std::string())).trimmed()
                             : QString();
    if (!claim.exists || name.isEmpty()) co_return std::nullopt;
    if (const auto status = statusFor(claim, name)) co_return claimStateOf(name, *status);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << QStringLiteral("checkClaimStatus error: ") + QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

// A name leads to the account an administrator granted it to, else to the owner of its claim.
// A profile that merely carries the name in its own fields counts only for a name nobody has
// claimed (profiles from before claims); of several, the one that carried it first.
QCoro::Task<std::optional<TeacherProfile>> TeacherAuthService::fetchTeacherByName(QString name) {
  const QString wanted = name.trimmed();
  if (wanted.isEmpty()) co_return std::nullopt;
  if (auto cached = getCachedProfileFor(wanted)) co_return cached;
  try {
    std::optional<DocumentSnapshot> chosen;
    const Query byGrant = teachersWhere("claimedTeacherName", wanted, 1);
    const QuerySnapshot granted = co_await byGrant.get();
    if (!granted.empty()) chosen = granted.docs.front();
    std::optional<QString> owner;
    if (!chosen) owner = co_await teacher_name_claims::ownerOfName(wanted);
    if (!chosen && owner) {
      const DocumentReference ownerDocument = teacherDocument(*owner);
      const DocumentSnapshot profile = co_await ownerDocument.get();
      if (profile.exists) chosen = profile;
    } else if (!chosen) {
      const Query byName = teachersWhere("displayName", wanted, kNameCarriersWeighed);
      const QuerySnapshot named = co_await byName.get();
      chosen = firstCarrier(named.docs);
    }
    if (chosen) {
      const TeacherProfile profile = TeacherProfile::fromDoc(*chosen);
      rememberPublicProfile(wanted, profile);
      co_return profile;
    }
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("fetchTeacherByName error: ") + QString::fromUtf8(e.what());
  }
  rememberPublicProfile(wanted, std::nullopt);
  co_return std::nullopt;
}
