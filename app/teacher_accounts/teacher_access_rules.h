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

// The text field holds the name the writer's own profile shows, as stored: its claimed name
// where it has one, otherwise its display name. A record others read as from a teacher so
// names no one else.
RuleCondition isTheWritersShownName(const QString &field);
// The field is absent or null, or holds the writer's own profile picture as stored.
RuleCondition isTheWritersPicture(const QString &field);
// The mark that a record's name is its writer's claimed one (shown with the tick): absent,
// false, or true only where the name is the writer's own profile's claimed name and that
// profile is verified.
RuleCondition claimedMarkHolds(const QString &markField, const QString &nameField);
// The names a record of a writer without a name of its own may carry (a student or a parent not
// signed in, the app's fixed names for them).
const QStringList &unnamedWriterNames();
// The text field holds the display name of the writer's own student profile, as stored.
RuleCondition isTheWritersStudentName(const QString &field);
// A record that shows its writer as a teacher (a comment's or testimonial's "role": "teacher",
// shown with the teacher's mark) is written by a signed-up account with a teacher's profile,
// under that profile's own shown name (nameField) and picture (pictureField, when the record has
// one), its claimed mark (markField, when it has one) checked as above: nobody signed out and no
// guest's account poses as one, and no teacher as another. A record of a student or a parent
// carries its writer's own student profile's name or one of the fixed unnamed names, no
// picture and no claimed mark: never a name its writer types.
RuleCondition shownAsItsWriter(const QString &nameField, const QString &pictureField = {},
                               const QString &markField = {});

void addTeacherAccessRules(CloudRuleSet &rules);
