// Who may touch the online exams in the cloud. An exam ("online_exams/{examId}") holds what a
// student reads to take part; its answer key lives apart ("online_exams/{examId}/answer_key/
// answers") and is read by the exam's owner and by an account whose own attempt is stored
// (at "submissions/uid_" + its id). A sealed exam is read by anybody with its id or code and
// listed only when public; an exam stored with its key inline is read by its owner alone. Only
// the account whose id the exam names as teacherUid writes, closes, reopens or removes it and
// its figures; nobody hands it over, and no client sets its verified badge. Attempts
// ("online_exams/{examId}/submissions/{id}") are created once under the submitter's own key
// ("uid_" + the account's id, or a device key when nobody is signed in), refused while the
// exam is closed and, without retakes, a second time for the same key; nobody changes one; they
// are read by the exam's owner, by their own account and by accounts that have submitted (the
// leaderboard), and removed only by the owner. A share code ("online_exam_codes/{code}") is a
// create-only claim of the publishing account, read one at a time: a short code leads only to
// an exam that lists show anyway, a link-only exam's full code carries a secret.
#pragma once

class CloudRuleSet;

void addOnlineExamAccessRules(CloudRuleSet &rules);
