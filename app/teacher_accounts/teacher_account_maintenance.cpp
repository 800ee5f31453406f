// Deleting the teacher's account and the e-mail verification steps.
#include "platform/cloud/document_reference.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/field_value.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/platform_services.h"
#include "teacher_accounts/teacher_access_rules.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_document.h"
#include "teacher_accounts/teacher_private_fields.h"

namespace {

QString textOf(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The document as its owner may create it again: the granted fields and the review figures are
// refused in any write of the owner's (with them the whole profile would stay deleted), so an
// administrator grants them again after a failed deletion; what is left out is logged. A profile
// made again is dated by the store afresh, as every new profile is.
Json restorableFields(Json data) {
  if (data.is_object()) data["createdAt"] = FieldValue::serverTimestamp();
  QStringList left;
  for (const QString &field : teacherOwnerUnwritableFields()) {
    if (data.is_object() && data.erase(json::toStd(field)) > 0) left << field;
  }
  if (!left.isEmpty()) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("[TeacherAuthService] Profile restored without: ") + left.join(QStringLiteral(", "));
  }
  return data;
}

// What a deletion removed so far, written back when a later step fails: each document on its
// own, so a failed write of one still brings the other back.
struct Removed {
  std::optional<Json> profile;
  std::optional<Json> contact;
};

QCoro::Task<> writeBack(DocumentReference doc, DocumentReference contact, Removed removed) {
  if (removed.profile) {
    try {
      co_await doc.set(restorableFields(*removed.profile));
    } catch (const std::exception &e) {
      qCWarning(lcTeacherAccounts).noquote()
          << QStringLiteral("[TeacherAuthService] Error restoring firestore doc: ") + textOf(e);
    }
  }
  if (removed.contact) {
    try {
      co_await contact.set(*removed.contact);
    } catch (const std::exception &e) {
      qCWarning(lcTeacherAccounts).noquote()
          << QStringLiteral("[TeacherAuthService] Error restoring the private contact doc: ") + textOf(e);
    }
  }
}
}  // namespace

QCoro::Task<bool> TeacherAuthService::deleteAccount() {
  const auto user = currentUser();
  if (!user) co_return false;
  const DocumentReference doc = teacherDocument(user->uid);
  const DocumentReference contact = teacherPrivateDocument(user->uid);
  Removed removed;
  bool documentsGone = false;
  try {
    const DocumentSnapshot snapshot = co_await doc.get();
    const DocumentSnapshot contactSnapshot = co_await contact.get();
    if (contactSnapshot.exists) {
      co_await contact.remove();
      removed.contact = contactSnapshot.data;
    }
    if (snapshot.exists) {
      co_await doc.remove();
      removed.profile = snapshot.data;
    }
    documentsGone = true;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("[TeacherAuthService] Error deleting firestore doc: ") + textOf(e);
  }

  bool deleted = false;
  if (documentsGone) {
    try {
      co_await Cloud::auth().deleteUser();
      deleted = true;
    } catch (const std::exception &e) {
      qCWarning(lcTeacherAccounts).noquote()
          << QStringLiteral("[TeacherAuthService] Error deleting firebase user: ") + textOf(e);
    }
  }
  if (!deleted) {
    co_await writeBack(doc, contact, removed);
    co_return false;
  }
  currentProfileNotifier().set(std::nullopt);
  clearLocalProfileCache(user->uid);
  co_return true;
}

QCoro::Task<bool> TeacherAuthService::reloadUser() {
  if (!currentUser()) co_return false;
  co_await Cloud::auth().reload();
  co_return isEmailVerified();
}

QCoro::Task<> TeacherAuthService::sendEmailVerification() {
  const auto user = currentUser();
  if (!user || user->emailVerified) co_return;
  co_await Cloud::auth().sendEmailVerification();
}
