// Which entry of a word list stands for a word a lesson names: the same word, else the first
// entry that holds it or is held by it from the start of a word ("screen" in "screen time",
// "strength" in "strengths"), never from the middle of one, which would give "oil" the meaning of
// "soil" or "unity" that of "community".
#pragma once
#include <QStringList>

namespace lesson_words {

// The index in words, or -1 when none stands for it. Case and outer spaces are ignored.
qsizetype matchingIndex(const QString &lessonWord, const QStringList &words);

}  // namespace lesson_words
