// Who may read and write the students' profile documents "students/{uid}".
#pragma once

class CloudRuleSet;

void addStudentAccessRules(CloudRuleSet &rules);
