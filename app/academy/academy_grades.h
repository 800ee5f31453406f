// Any written form of a grade (an id, or an Arabic or English label a teacher typed) as one of
// nine keys, "p4".."p6", "m1".."m3", "s1".."s3" (empty when none is recognised), and as the
// grade id the learning tools accept.
#pragma once
#include <QString>
#include <optional>

namespace academy_grades {
// Tried in order; the primary grades first, by their ordinal word alone.
QString canonicalGradeKey(const QString &text);
// "primary4".."primary6", "prep1".."prep3", "sec1".."sec3"; none for an unrecognised grade.
std::optional<QString> toToolGradeId(const QString &text);
}  // namespace academy_grades
