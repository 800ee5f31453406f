// The title an interaction notice shows, worded by its reader from the notice's kind and the
// actor's name: no writer's text is ever shown as a title, so no notice reads as the
// platform's or as anyone's but its actor's. Notices older versions stored with a title of
// their own are worded the same way.
#pragma once
#include <QString>

#include "platform/core/json.h"

namespace interaction_notice {
// The name shown for an actor a notice does not name (an account without a teacher profile).
QString unnamedActor();
// The title of a stored notice of the "teacher_notifications" collection.
QString title(const Json &notice);
}  // namespace interaction_notice
