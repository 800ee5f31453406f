// The patterns of teacher names and catalogue fields, compiled once with ECMAScript rules.
#pragma once
#include <QRegularExpression>

namespace teacher_patterns {

// One or more stacked leading titles (Arabic and English), anchored at the start.
const QRegularExpression &titlePrefix();
const QRegularExpression &abdSpace();
const QRegularExpression &aboSpace();
const QRegularExpression &elDin();
const QRegularExpression &allahSpace();
// From the first catalogue-field word to the end of the text.
const QRegularExpression &cutGluedFields();
const QRegularExpression &trimPunct();
const QRegularExpression &nonAlphaNumericOnly();
const QRegularExpression &hasTeacherTitle();
// The separator in front of a second titled author.
const QRegularExpression &coAuthorSplit();
const QRegularExpression &msPrefix();
const QRegularExpression &abdAllahDisplay();
// A character glued to a following field label; group 1 is that character.
const QRegularExpression &summaryGluedFields();

}  // namespace teacher_patterns
