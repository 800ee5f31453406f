// Who may read and write the students' profile documents "students/{uid}" and of the teachers' student portals.
#pragma once

class CloudRuleSet;

// The most portal summaries one batch of a teacher's push writes.
inline constexpr int kPortalPushBatch = 400;

void addStudentAccessRules(CloudRuleSet &rules);
