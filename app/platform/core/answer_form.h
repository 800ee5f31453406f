// The one form in which an answer is compared with a key or a choice: two texts that read as the
// same answer ("Went.", " went", "went ") have the same form, so a key is found among its choices
// and a typed answer is marked the same way everywhere. Trimmed, lower case, curly quotes
// straight, every run of white space one space, and a run of . , ! ? : ; at either end removed;
// letters keep their forms (no Arabic folding), inner punctuation stays.
#pragma once
#include <QString>

namespace text {

QString answerForm(const QString &answer);

}  // namespace text
