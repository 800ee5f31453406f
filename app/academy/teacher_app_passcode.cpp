#include "academy/teacher_app_passcode.h"

#include <algorithm>

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/write_batch.h"
#include "platform/core/json.h"
#include "academy/academy_log.h"
#include "platform/core/passcode_key.h"
#include "platform/core/user_facing_error.h"

namespace teacher_app_passcode {

namespace {
const QString kKeys = QStringLiteral("app_access_keys");

QString keysPath(const QString &uid) { return QStringLiteral("teachers/") + uid + QLatin1Char('/') + kKeys; }

// Outside the coroutine: g++ 12 cannot take a braced initialiser inside one.
Json passcodeFields(const QString &passcode) { return Json{{"accessPasscode", json::toStd(passcode.trimmed())}}; }
// The count of the code's characters beside its key: the rules can see no code, only this, which
// they hold to the fewest characters.
Json keyFields(const QString &code) {
  return Json{{"createdAt", FieldValue::serverTimestamp()}, {"codeChars", code.toUcs4().size()}};
}
const QString kCodeChars = QStringLiteral("codeChars");
}  // namespace

QString refusal(const QString &typed) {
  const QString code = typed.trimmed();
  if (code.isEmpty()) return {};
  const bool hasLetter = std::any_of(code.begin(), code.end(), [](QChar c) { return c.isLetter(); });
  if (code.toUcs4().size() >= kMinChars && hasLetter) return {};
  return QStringLiteral(u"رمز الدخول الإضافي قصير يسهل تخمينه عبر الإنترنت: اكتب ") + QString::number(kMinChars) +
         QStringLiteral(
             u" خانات أو أكثر بينها حرف واحد على الأقل (مثال: mrahmed2025)، أو اتركه فارغاً للاكتفاء بكود الطالب.");
}

QString documentPath(const QString &uid) {
  return QStringLiteral("teachers/") + uid + QStringLiteral("/private/app_access");
}

QString keyPath(const QString &uid, const QString &typed) {
  const QString code = typed.trimmed();
  if (code.isEmpty()) return {};
  return keysPath(uid) + QLatin1Char('/') + passcode_key::of(uid, code);
}

QCoro::Task<QString> load(QString uid) {
  try {
    const DocumentSnapshot snap = co_await Cloud::documents().doc(documentPath(uid)).get();
    if (snap.exists) co_return json::string(snap.data, "accessPasscode").trimmed();
  } catch (const std::exception &e) {
    qCWarning(lcAcademy).noquote() << "TeacherAppBuilder.loadPasscode error:" << QString::fromUtf8(e.what());
  }
  co_return QString();
}

QCoro::Task<> store(QString uid, QString passcode) {
  if (const QString refused = refusal(passcode); !refused.isEmpty()) throw UserFacingError(refused);
  const QString key = keyPath(uid, passcode);
  const QuerySnapshot earlier = co_await Cloud::documents().collection(keysPath(uid)).get();
  WriteBatch batch = Cloud::documents().batch();
  batch.set(Cloud::documents().doc(documentPath(uid)), passcodeFields(passcode));
  for (const DocumentSnapshot &doc : earlier.docs)
    if (doc.path != key) batch.remove(Cloud::documents().doc(doc.path));
  if (!key.isEmpty()) batch.set(Cloud::documents().doc(key), keyFields(passcode.trimmed()));
  co_await batch.commit();
}

QCoro::Task<bool> opens(QString uid, QString typed) {
  const QString key = keyPath(uid, typed);
  if (key.isEmpty()) co_return false;
  try {
    // Its owner still reads a key stored before the count; it opens nothing for her either.
    const DocumentSnapshot stored = co_await Cloud::documents().doc(key).get();
    co_return stored.exists &&stored.data.contains(json::toStd(kCodeChars));
  } catch (const CloudError &e) {
    // A key of a retired code is one the store no longer hands out.
    if (e.code() != QLatin1String("permission-denied")) throw;
  }
  co_return false;
}

QCoro::Task<QString> retiredCodeNotice(QString uid, QString code) {
  code = code.trimmed();
  if (code.isEmpty()) co_return QString();
  if (!refusal(code).isEmpty())
    co_return QStringLiteral(
        u"رمز الدخول الإضافي المحفوظ لتطبيقك قصير يسهل تخمينه، فلم يعد يفتح التطبيق لطلابك: اكتب "
        u"رمزاً جديداً من ") +
        QString::number(kMinChars) + QStringLiteral(u" خانات أو أكثر بينها حرف واحد على الأقل ثم اضغط حفظ.");
  try {
    const DocumentSnapshot key = co_await Cloud::documents().doc(keyPath(uid, code)).get();
    if (key.exists && !key.data.contains(json::toStd(kCodeChars))) co_await store(uid, code);
  } catch (const std::exception &e) {
    qCWarning(lcAcademy).noquote() << "TeacherAppBuilder.retiredCodeNotice error:" << QString::fromUtf8(e.what());
  }
  co_return QString();
}

void addAccessRules(CloudRuleSet &rules) {
  using Op = RuleRequest::Operation;
  const RuleCondition owner = rule::allOf({rule::notAnonymous(), rule::uidIs(QStringLiteral("uid"))});
  // Read by one get of its exact id (whoever typed the code), never listed but by its owner, who
  // alone writes (a key of the hashed form, dated by the store, with the count of its code's
  // characters, at least the fewest) and removes it. A key stored before that count (of a code
  // maybe shorter) is handed to its owner alone: it opens nothing. Reads of missing keys are
  // slowed down per caller on this machine, as wrong codes are.
  rules.document(QStringLiteral("teachers/{uid}/app_access_keys/{key}"))
      .allow({Op::get},
             rule::anyOf({rule::storedDocumentMissing(), rule::isNot(rule::storedFieldsAbsent({kCodeChars})), owner}))
      .allow({Op::list, Op::remove}, owner)
      .allow({Op::create, Op::update},
             rule::allOf({owner, rule::bindingMatches(QStringLiteral("key"), passcode_key::pattern()),
                          rule::keysOnly({QStringLiteral("createdAt"), kCodeChars}),
                          rule::numberInRange(kCodeChars, kMinChars, 1000, rule::Absent::refused),
                          rule::storeTimeOrKept(QStringLiteral("createdAt"))}))
      .limitMisses({.misses = 10, .windowMs = 60000});
  rules.batch(QStringLiteral("the app's passcode"),
              {{QStringLiteral("teachers/{uid}/private/{doc}"), Op::update, 1, true},
               {QStringLiteral("teachers/{uid}/app_access_keys/{key}"), Op::update, 1, true},
               {QStringLiteral("teachers/{uid}/app_access_keys/{key}"), Op::remove, 3}});
}

}  // namespace teacher_app_passcode
