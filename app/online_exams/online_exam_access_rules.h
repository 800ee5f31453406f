// Who may touch the online exams in the cloud. An exam ("online_exams/{examId}") is read by
// anybody who has its code or link; only the account whose id it names as teacherUid writes,
// closes, reopens or removes it, and nobody hands an exam over to another account. Its results
// ("online_exams/{examId}/submissions/{id}") are read by anybody (the leaderboard) and removed
// only by the exam's owner. The exam's feed post is a community post and follows the feed's
// rules (written and removed only by its author, counters moved one step at a time).
#pragma once

class CloudRuleSet;

void addOnlineExamAccessRules(CloudRuleSet &rules);
