// Who may read and tidy the "teacher_notifications" documents: the accounts they are
// addressed to ("uid_" + uid among "recipientKeys"), never by a name.
#pragma once

class CloudRuleSet;

void addNotificationAccessRules(CloudRuleSet &rules);
