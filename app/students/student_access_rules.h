// Who may read and write the students' profile documents "students/{uid}" and of the teachers' student portals.
#pragma once

class CloudRuleSet;

void addStudentAccessRules(CloudRuleSet &rules);
