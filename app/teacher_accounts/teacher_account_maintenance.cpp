// Deleting the teacher's account and the e-mail verification steps.
#include "platform/cloud/document_reference.h"
#include "platform/cloud/cloud_app.h"
#include "teacher_accounts/teacher_accounts_log.h"
#include "platform/core/platform_services.h"
#include "teacher_accounts/teacher_access_rules.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_document.h"
#include "teacher_accounts/teacher_private_fields.h"

namespace {

QString textOf(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The document as its owner may create it again: the granted fields are refused in any
// write of the owner's, so an administrator grants them again after a failed deletion.
Json restorableFields(Json data) {
  for (const QString &granted : teacherGrantedFields()) data.erase(json::toStd(granted));
  return data;
}

}  // namespace

QCoro::Task<bool> TeacherAuthService::deleteAccount() {
  const auto user = currentUser();
  if (!user) co_return false;
  const DocumentReference doc = teacherDocument(user->uid);
  const DocumentReference contact = teacherPrivateDocument(user->uid);
  std::optional<Json> kept;
  std::optional<Json> keptContact;
  try {
    const DocumentSnapshot snapshot = co_await doc.get();
    const DocumentSnapshot contactSnapshot = co_await contact.get();
    if (contactSnapshot.exists) {
      keptContact = contactSnapshot.data;
      co_await contact.remove();
    }
    if (snapshot.exists) {
      kept = snapshot.data;
      co_await doc.remove();
    }
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("[TeacherAuthService] Error deleting firestore doc: ") + textOf(e);
    co_return false;
  }

  bool deleted = false;
  try {
    co_await Cloud::auth().deleteUser();
    deleted = true;
  } catch (const std::exception &e) {
    qCWarning(lcTeacherAccounts).noquote()
        << QStringLiteral("[TeacherAuthService] Error deleting firebase user: ") + textOf(e);
  }
  if (!deleted) {
    if (kept) {
      try {
        co_await doc.set(restorableFields(*kept));
        if (keptContact) co_await contact.set(*keptContact);
      } catch (const std::exception &e) {
        qCWarning(lcTeacherAccounts).noquote()
            << QStringLiteral("[TeacherAuthService] Error restoring firestore doc: ") + textOf(e);
      }
    }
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
