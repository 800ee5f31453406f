// A laid-out line read the way the eye meets it, from left to right: what proves that a mixed
// Arabic and English text keeps its order and its brackets.
#pragma once
#include <QFont>
#include <QString>
#include <Qt>

class QPdfDocument;

namespace visual_order {

// `text` laid out as one line of direction `direction`, read from left to right. An Arabic word
// is written as it is spelt (its letters are not reversed), so that "(شهادات 2) PDF" is how the
// right-to-left label "PDF (2 شهادات)" looks; a bracket shows the shape it is drawn with, and
// directional marks, which draw nothing, are left out.
QString ofLine(const QString &text, Qt::LayoutDirection direction, const QFont &font);

// The printed line of a PDF page that holds `anchor`, read from left to right without its
// spaces (the reader guesses those from gaps), each Arabic word spelt from its rightmost
// letter and each round bracket in the shape it is drawn with; empty when the page does not
// hold the anchor.
QString ofPdfLine(QPdfDocument &doc, int page, const QString &anchor);

// The font the tests lay mixed text out in: Latin and Arabic glyphs.
QFont mixedFont();

}  // namespace visual_order
