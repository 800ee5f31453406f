// Who may read and write the teachers' documents: profiles "teachers/{uid}", directory-name
// claims, the follow and like counters and material submissions.
#pragma once
#include <QStringList>

class CloudRuleSet;
class RuleCondition;

// The profile fields granted outside the app (the badge, the claimed directory name, the
// administrator flag): no account writes them, not even into its own document.
const QStringList &teacherGrantedFields();
// What no owner writes into its own profile: the granted fields and the review figures, which
// only a review's own batch moves. A profile written back or created from a copy leaves them out,
// or the store refuses the whole write.
const QStringList &teacherOwnerUnwritableFields();

// A record that shows its writer as a teacher (a comment's or testimonial's "role": "teacher",
// shown with the teacher's tick) is written by a signed-up account with a teacher's profile:
// nobody signed out and no guest's account poses as one.
RuleCondition shownAsTeacherOnlyByATeacher();

void addTeacherAccessRules(CloudRuleSet &rules);
