// The two ways the studio follows the next lesson: the school's curriculum position, or each
// private-lesson group's own position. Stored by the value's name.
#pragma once
#include <QString>

enum class TeacherTeachingTrack { school, privateGroups };

inline QString teachingTrackName(TeacherTeachingTrack track) {
  return track == TeacherTeachingTrack::privateGroups ? QStringLiteral("privateGroups") : QStringLiteral("school");
}
