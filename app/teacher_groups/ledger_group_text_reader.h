// Reads one group straight from its stored text into its record, with no JSON document built
// between: the first read of a ledger of thousands of students is mostly this.
//
// Only a group in the form the ledger writes is read here: every known key at most once, texts
// as texts, numbers as numbers their field holds, marks as texts, students and grades as maps, and no other key.
// Anything else (a null, a fee that is no number or -1, an unknown key, text that is no JSON) gives
// none, and the caller reads the text the tolerant way, which says what is wrong and keeps it.
#pragma once
#include <QByteArrayView>
#include <optional>

#include "teacher_groups/teacher_group.h"

namespace ledger_group_text {
std::optional<TeacherGroup> read(QByteArrayView utf8);
}  // namespace ledger_group_text
