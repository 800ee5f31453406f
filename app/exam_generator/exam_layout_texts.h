// The figures and lines the layout controller and the blocks manager show for a block's
// layout: font sizes as whole percents (truncated toward zero, in double precision, so two
// steps of 8 % read 115), line spacing with one decimal and a plus sign from zero up.
#pragma once
#include <QString>

struct QuestionLayoutAdjustment;

namespace exam_generator {

// (1 + fontScaleDelta + passageFontScaleDelta) x 100, added left to right.
int fontPercent(double fontScaleDelta, double passageFontScaleDelta = 0.0);
QString signedOneDecimal(double value);

// "[<label>] إزاحة: Y=.. X=.. | خط: ..% (قطعة: ..%) | سطور: +0.0 | صفحة: <page> من <total>"
QString layoutStatusLine(const QString &label, const QuestionLayoutAdjustment &a, int page, int total);
// Whether any of the six values differs from zero.
bool isAdjusted(const QuestionLayoutAdjustment &a);
// The blocks manager's line under a block; empty when it has nothing to say (a horizontal
// offset alone does not show).
QString blockSummaryLine(const QuestionLayoutAdjustment &a);
// A block chip: "<label> (ص<page>)".
QString blockChipLabel(const QString &label, int page);
// The label of a block that is not in the list: "بلوك <key>".
QString unknownBlockLabel(const QString &key);

}  // namespace exam_generator
