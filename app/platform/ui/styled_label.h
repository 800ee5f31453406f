// A label with its own pixel size, weight and text colour, on a transparent background.
#pragma once
#include <QColor>
#include <QFont>
#include <QString>

#include "platform/ui/text_role.h"

class QLabel;
class QWidget;

QLabel *styledLabel(const QString &text, int pixels, QFont::Weight weight, const QColor &color, QWidget *parent,
                    Qt::Alignment alignment = {});

// A wrapping plain-text label whose lines, English ones too, start on the reading (right) side, in
// one of the text roles.
QLabel *readingSideLabel(const QString &text, QWidget *parent, TextRole role = TextRole::body);

// The two quiet text roles of the style sheet: the secondary line (a hint under a field, a note
// under a title) in the body size, and the small caption (a time, a count, a "loading" line under
// a post) in the caption colour.
enum class CaptionRole { secondary, small };

// A caption in one of those roles, so it follows a switch between light and dark; wrap lets a
// long note take more lines.
QLabel *captionLabel(const QString &text, QWidget *parent, bool wrap = false,
                     CaptionRole role = CaptionRole::secondary);
