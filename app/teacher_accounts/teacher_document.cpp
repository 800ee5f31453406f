#include "teacher_accounts/teacher_document.h"

#include "platform/cloud/cloud_app.h"

DocumentReference teacherDocument(const QString &uid) {
  return Cloud::documents().doc(QStringLiteral("teachers/") + uid);
}
