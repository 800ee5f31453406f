// The text of a chip-shaped button (a group, a filter) on one line, cut with an ellipsis at its
// end past mostPixels so that a long name cannot push its row wider than the window; a cut text
// keeps the full one as its tooltip. Call it after the chip's look, whose font it measures.
// keptEnd (a count "(12)", a mark " (اليوم)") follows the text and is never cut.
#pragma once
#include <QString>

class QAbstractButton;

void setChipText(QAbstractButton *chip, const QString &text, int mostPixels = 260, const QString &keptEnd = {});

// A label of a chip made with its text (a choice chip): one wider than mostPixels (a package a
// teacher named at length) is cut with an ellipsis and kept whole as the tooltip; one that fits
// stays exactly as it was given.
void cutLongChipLabel(QAbstractButton *chip, int mostPixels = 420);
