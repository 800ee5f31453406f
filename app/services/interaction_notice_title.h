// The title and body an interaction notice shows, worded by its reader from the notice's kind,
// the actor's name and the text of the act it tells of: no writer's sentence is ever shown, so
// no notice reads as the platform's or as anyone's but its actor's. A claimed name (the actor's
// own verified one, as the store checked it) carries the tick; any other name shows without
// it. Notices older versions stored with a title or body of their own are worded the same way
// (their body as stored).
#pragma once
#include <QString>

#include "platform/core/json.h"

namespace interaction_notice {
// The name shown for an actor a notice does not name (an account with no profile of its own).
QString unnamedActor();
// The name shown for a student who acted without a name of its own (a guest, or no profile).
QString unnamedStudent();
// The actor as the title names it: its name, with the tick when the notice marks it claimed.
QString actorShown(const Json &notice);
// The title of a stored notice of the "teacher_notifications" collection.
QString title(const Json &notice);
// Its second line: the act's text quoted and cut, or the kind's fixed sentence.
QString body(const Json &notice);
}  // namespace interaction_notice
