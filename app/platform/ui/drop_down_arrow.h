// The arrow of a drop-down as a picture file that the style sheet can name. A style sheet draws a
// sub-control's mark only from a file, and the kit's icons are drawn in code; without a mark of
// its own the drop-down's button was left to the base style, a square bevelled box over the
// rounded field.
#pragma once
#include <QColor>
#include <QString>

// A file holding the kit's drop-down arrow in `color`, written once per colour for the run of the
// app; empty where no file could be written.
QString dropDownArrowFile(const QColor &color);
