#include "students/student_documents.h"

#include "platform/cloud/cloud_app.h"

namespace student_documents {
DocumentReference of(const QString &uid) { return Cloud::documents().doc(QStringLiteral("students/") + uid); }

Json asAccountMap(Json data, const QString &uid) {
  data["uid"] = json::toStd(uid);
  data["isCloudAccount"] = true;
  return data;
}
}  // namespace student_documents
