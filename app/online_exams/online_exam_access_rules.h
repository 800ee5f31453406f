// Who may touch the online exams in the cloud. An exam ("online_exams/{examId}") is read by
// anybody who has its code or link; only the account whose id it names as teacherUid writes,
// closes, reopens or removes it, and nobody hands an exam over to another account; a
// submitting device may refresh the exam's four figures and nothing else of it. Its attempts
// ("online_exams/{examId}/submissions/{id}") are read by anybody (the leaderboard), created
// only under the submitter's own key ("uid_" + the account's id, or a device key when nobody is
// signed in), refused while the exam is closed and, without retakes, a second time for the
// same key; nobody changes one, and only the exam's owner removes one. The exam's feed post is
// a community post and follows the feed's rules (written and removed only by its author,
// counters moved one step at a time); beside them any device may refresh the figures inside
// an exam post's summary.
#pragma once

class CloudRuleSet;

void addOnlineExamAccessRules(CloudRuleSet &rules);
