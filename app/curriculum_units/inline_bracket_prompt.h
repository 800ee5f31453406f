// The one printed form of a bracket or rewrite prompt: the stem, a leader of 18 dots, the cue
// word in spaced brackets, the rest of the sentence and a closing full stop. Prompts arrive from
// hand-typed banks numbered, with dot leaders of any length, underscores or ellipses, and with
// the cue glued to its neighbours. Pure; never fails.
#pragma once
#include <QString>

QString formatInlineBracketPrompt(const QString &prompt);
