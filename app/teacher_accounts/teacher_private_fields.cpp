/*
 * Splits a teacher's data between the public document and the private contact document, and joins
 * it again for the owner. Both directions use one field list. Reading overlays the private values
 * on the public ones and moves private fields still found in public; writing sends each part to
 * its own document.
 */
#include "teacher_accounts/teacher_private_fields.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "teacher_accounts/teacher_document.h"

// Both split functions follow this list, so a name added here moves to the private document on the
// next write or owner's read.
const QStringList &teacherPrivateFields() {
  static const QStringList fields = {QStringLiteral("email"), QStringLiteral("phone")};
  return fields;
}

DocumentReference teacherPrivateDocument(const QString &uid) {
  return Cloud::documents().doc(QStringLiteral("teachers/") + uid + QStringLiteral("/private/contact"));
}

Json publicTeacherFields(Json map) {
  for (const QString &field : teacherPrivateFields()) map.erase(json::toStd(field));
  return map;
}

Json privateTeacherFields(const Json &map) {
  Json out = Json::object();
  for (const QString &field : teacherPrivateFields()) {
    const auto it = map.find(json::toStd(field));
    if (it != map.end()) out[json::toStd(field)] = *it;
  }
  return out;
}

namespace {

// Keeps the keys and replaces each value with a delete marker, so an update removes just those
// fields.
Json removalOf(const Json &fields) {
  Json removal = Json::object();
  for (auto it = fields.begin(); it != fields.end(); ++it) removal[it.key()] = FieldValue::deleteField();
  return removal;
}

}  // namespace

QCoro::Task<Json> withPrivateTeacherFields(QString uid, Json publicData) {
  const Json leftInPublic = privateTeacherFields(publicData);
  // Starts from the public data, so a failed private read or move still returns what the public
  // document held.
  Json merged = publicData;
  try {
    const DocumentSnapshot stored = co_await teacherPrivateDocument(uid).get();
    if (!leftInPublic.empty()) {
      // Moved once: the private document takes what it lacks, then the public one lets go.
      Json moved = leftInPublic;
      // Values already in the private document win: "a" in public and "b" in private leaves "b".
      for (auto it = stored.data.begin(); it != stored.data.end(); ++it) moved[it.key()] = *it;
      // The private copy is written before the public one is removed. If the second step fails,
      // the field exists twice and the next read repeats the move; the other order could lose it.
      co_await teacherPrivateDocument(uid).set(moved, SetOptions::withMerge());
      co_await teacherDocument(uid).update(removalOf(leftInPublic));
    }
    for (auto it = stored.data.begin(); it != stored.data.end(); ++it) merged[it.key()] = *it;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote() << "TeacherAuthService.private fields error:" << QString::fromUtf8(e.what());
  }
  co_return merged;
}

QCoro::Task<> mergeTeacherFields(QString uid, Json map) {
  const Json secret = privateTeacherFields(map);
  const Json shown = publicTeacherFields(map);
  // An empty part is not written at all, and merging leaves the fields that are not in the change
  // as they were.
  if (!secret.empty()) co_await teacherPrivateDocument(uid).set(secret, SetOptions::withMerge());
  if (!shown.empty()) co_await teacherDocument(uid).set(shown, SetOptions::withMerge());
}
