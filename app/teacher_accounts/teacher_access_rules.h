// Who may read and write the teachers' documents: profiles "teachers/{uid}", directory-name
// claims, the follow and like counters and material submissions.
#pragma once
#include <QStringList>

class CloudRuleSet;

// The profile fields granted outside the app (the badge, the claimed directory name, the
// administrator flag): no account writes them, not even into its own document.
const QStringList &teacherGrantedFields();

void addTeacherAccessRules(CloudRuleSet &rules);
