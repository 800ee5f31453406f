// The one reading of a grade text as one of the nine curriculum grades that the worksheets and
// the teacher's studio share: "primary4".."primary6" and "p4".."p6" give "p4".."p6", "sec2"
// gives "sec2_bac", the other seven ids stay, and anything else (the short "m"/"s" aliases
// included, and no text at all) gives "prep3".
#pragma once
#include <QString>
#include <optional>

QString curriculumGradeId(const std::optional<QString> &grade);
