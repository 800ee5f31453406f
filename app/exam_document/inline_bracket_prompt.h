// The one printed form of a bracket or rewrite prompt from the hand-typed banks: the stem, a
// leader of 18 dots, the cue word in spaced brackets, the rest, and a closing full stop.
#pragma once
#include <QString>

namespace exam_text {

inline constexpr char dotLeader[] = "..................";

QString formatInlineBracketPrompt(const QString &prompt);

}  // namespace exam_text
