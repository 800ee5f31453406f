#include "academy/teacher_app_passcode.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/documents.h"
#include "platform/core/json.h"
#include "platform/core/log.h"

namespace teacher_app_passcode {

namespace {
// Outside the coroutine: g++ 12 cannot take a braced initialiser inside one.
Json passcodeFields(const QString &passcode) { return Json{{"accessPasscode", json::toStd(passcode.trimmed())}}; }
}  // namespace

QString documentPath(const QString &uid) {
  return QStringLiteral("teachers/") + uid + QStringLiteral("/private/app_access");
}

QCoro::Task<QString> load(QString uid) {
  try {
    const DocumentSnapshot snap = co_await Cloud::documents().doc(documentPath(uid)).get();
    if (snap.exists) co_return json::string(snap.data, "accessPasscode").trimmed();
  } catch (const std::exception &e) {
    logging::error(QStringLiteral("TeacherAppBuilder"), QStringLiteral("loadPasscode"), QString::fromUtf8(e.what()));
  }
  co_return QString();
}

QCoro::Task<> store(QString uid, QString passcode) {
  co_await Cloud::documents().doc(documentPath(uid)).set(passcodeFields(passcode));
}

}  // namespace teacher_app_passcode
