// Who may read and write the teachers' profile documents "teachers/{uid}".
#pragma once

class CloudRuleSet;

void addTeacherAccessRules(CloudRuleSet &rules);
