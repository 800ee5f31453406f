// A label with its own pixel size, weight and text colour, on a transparent background.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

QLabel *styledLabel(const QString &text, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent,
                    Qt::Alignment alignment = {});

// A wrapping plain-text label whose lines, English ones too, start on the reading (right) side; the
// style sheet, when given, is applied as it stands.
QLabel *readingSideLabel(const QString &text, QWidget *parent, const QString &styleSheet = {});

// A secondary line (a hint under a field, a note under a title) in the style sheet's secondary
// text role, so it follows a switch between light and dark; wrap lets a long note take more lines.
QLabel *captionLabel(const QString &text, QWidget *parent, bool wrap = false);
