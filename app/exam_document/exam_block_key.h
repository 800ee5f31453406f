// Block keys name the question they print: "q4", "q4_passage" and "q4_questions" all belong to
// question 4, and per-question layout tweaks are filed under that number.
#pragma once
#include <QString>
#include <optional>

namespace exam_pages {

// The number of a whole-question key only: "q3" or "Q3" gives 3, "q4_passage" gives none.
std::optional<int> questionNumberOfKey(const QString &key);

// The question a block belongs to, from the digits after the "q": "q4_passage" gives 4.
std::optional<int> questionNumberOfBlock(const QString &key);

}  // namespace exam_pages
