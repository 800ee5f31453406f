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

// The text field holds a name the writer's own profile shows, as stored: its claimed directory
// name or its display name. A record others read as from a teacher so names no one else.
RuleCondition isTheWritersShownName(const QString &field);
// The field is absent or null, or holds the writer's own profile picture as stored.
RuleCondition isTheWritersPicture(const QString &field);
// A record that shows its writer as a teacher (a comment's or testimonial's "role": "teacher",
// shown with the teacher's tick) is written by a signed-up account with a teacher's profile,
// under that profile's own name (nameField) and picture (pictureField, when the record has
// one): nobody signed out and no guest's account poses as one, and no teacher as another. A
// record of a student or a parent shows a typed name and no picture.
RuleCondition shownAsTheWritingTeacher(const QString &nameField, const QString &pictureField = {});

void addTeacherAccessRules(CloudRuleSet &rules);
