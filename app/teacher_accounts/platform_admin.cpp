#include "teacher_accounts/platform_admin.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_rule_set.h"
#include "platform/cloud/operator_write.h"
#include "platform/core/config.h"
#include "teacher_accounts/teacher_accounts_log.h"

namespace platform_admin {
namespace {
constexpr const char *kSettingKey = "accounts.platformAdminEmails";

Json settingMark() {
  Json mark = Json::object();
  mark["grantedBy"] = kSettingKey;
  return mark;
}
}  // namespace

QString markPath(const QString &uid) { return QStringLiteral("admins/") + uid; }

RuleCondition isSignedInAdministrator() {
  return rule::allOf(
      {rule::notAnonymous(),
       rule::anyOf(
           {rule::documentExists(QStringLiteral("admins/{request.auth.uid}"), rule::Moment::stored),
            rule::documentFieldIs(QStringLiteral("teachers/{request.auth.uid}"), QStringLiteral("isPlatformAdmin"),
                                  Json(true), Json(false), rule::Moment::stored)})});
}

void addAccessRules(CloudRuleSet &rules) {
  rules.document(QStringLiteral("admins/{uid}"))
      .allow({RuleRequest::Operation::get}, rule::uidIs(QStringLiteral("uid")));
}

bool listedOnThisMachine(const QString &email) {
  const QString wanted = email.trimmed().toLower();
  if (wanted.isEmpty()) return false;
  for (const QString &listed : Config::value(QString::fromLatin1(kSettingKey)).split(QLatin1Char(','))) {
    if (listed.trimmed().toLower() == wanted) return true;
  }
  return false;
}

QCoro::Task<bool> isSignedInAdmin() {
  const auto user = Cloud::auth().currentUser();
  if (!user || user->isAnonymous) co_return false;
  const DocumentSnapshot mark = co_await Cloud::documents().doc(markPath(user->uid)).get();
  bool marked = mark.exists;
  CloudApp &app = Cloud::app();
  if (!app.isOnline()) {
    // Only a mark the setting made goes with the setting; one made otherwise stays.
    const bool listed = user->emailVerified && listedOnThisMachine(user->email);
    const bool seeded = marked && mark.data.value("grantedBy", Json("")) == Json(kSettingKey);
    try {
      if (listed && !marked) {
        operator_write::write(app, markPath(user->uid), settingMark());
        marked = true;
      } else if (!listed && seeded) {
        operator_write::write(app, markPath(user->uid), std::nullopt);
        marked = false;
      }
    } catch (const std::exception &e) {
      qCWarning(lcTeacherAccounts).noquote() << "platform_admin.seed error:" << QString::fromUtf8(e.what());
    }
  }
  if (marked) co_return true;
  const DocumentSnapshot profile = co_await Cloud::documents().doc(QStringLiteral("teachers/") + user->uid).get();
  co_return profile.exists &&profile.data.is_object() &&
      profile.data.value("isPlatformAdmin", Json(false)) == Json(true);
}

}  // namespace platform_admin
