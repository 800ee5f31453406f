// The one rule for marks that point along the line (a row's chevron, a back arrow, the two
// buttons of a stepper, a slider, a strip of ordered chips): they point by what they mean, and
// the layout direction decides the side. In the right-to-left interface "forward" (the next
// lesson, into a row) points left and "back" points right; in a left-to-right part it is the
// other way round. The first of an ordered run (U1 of U1…U6, the first page) stands at the
// reading start.
#pragma once
#include <QColor>
#include <QIcon>
#include <QString>

class QAbstractSlider;
class QWidget;

enum class Heading { forward, back };

// The drawn icon's name for a chevron ("chevron_left" / "chevron_right") or an arrow.
QString chevronIconName(Heading heading, Qt::LayoutDirection direction);
QString arrowIconName(Heading heading, Qt::LayoutDirection direction);
// The icons themselves, for the widget's own direction.
QIcon chevronIcon(const QWidget *widget, Heading heading, const QColor &color, int size = 20);
QIcon arrowIcon(const QWidget *widget, Heading heading, const QColor &color, int size = 20);

// A chevron ("‹", "›") or an arrow ("←", "→") written as text, set apart so that the line's
// direction cannot mirror it, for a label that joins it to words ("التالية ‹").
QString chevronText(Heading heading, Qt::LayoutDirection direction);
QString arrowText(Heading heading, Qt::LayoutDirection direction);
// A button's label with its mark at the side it points to: "السابقة" with back and "التالية"
// with forward, the mark after the words for forward and before them for back.
QString withChevron(const QString &label, Heading heading, Qt::LayoutDirection direction);

// A slider whose minimum stands at the reading start of its widget's direction (the first page
// at the right in the Arabic interface), whatever was set on it before.
void followReadingDirection(QAbstractSlider *slider);
