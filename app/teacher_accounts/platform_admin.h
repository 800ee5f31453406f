// Who is an administrator of the platform. The store's rules decide it from grants that no
// account writes: a mark "admins/<uid>" made out of band (in the online cloud's console, or on
// this machine from its settings, below) or the profile's granted flag `isPlatformAdmin`
// (the boolean true). Every write of the treasury passes for administrators only, whatever a
// client shows; the screens only ask the same question to decide what to offer.
#pragma once
#include <QCoroTask>
#include <QString>

class CloudRuleSet;
class RuleCondition;

namespace platform_admin {
// "admins/<uid>".
QString markPath(const QString &uid);
// The signed-in account (signed up, not a guest's) is an administrator.
RuleCondition isSignedInAdministrator();
// "admins/{uid}": read by its own account only, written by none.
void addAccessRules(CloudRuleSet &rules);

// The embedded store's setting that names administrators on this machine: the verified
// e-mail addresses in "accounts.platformAdminEmails" (comma separated). Online it grants
// nothing: there the mark is made in the console.
bool listedOnThisMachine(const QString &email);
// The signed-in account's standing as the rules see it. On the embedded backend its mark first
// follows that setting: made when its verified e-mail is listed, removed when not listed any
// more (a mark made otherwise stays). False when nobody (or a guest) is signed in; throws the
// cloud's error when the grants cannot be read.
QCoro::Task<bool> isSignedInAdmin();
}  // namespace platform_admin
