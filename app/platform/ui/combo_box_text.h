// The entry of a closed combo box whose field is too narrow for it: Qt clips it at the field's
// edge, so a right-to-left field lost the start of an English entry ("nit 6: Why Do We Like
// Stories?"). The kit's style cuts it with an ellipsis at its end instead, and the whole entry
// shows as the box's tooltip while it is cut.
#pragma once
#include <QString>

class QApplication;
class QComboBox;
class QFontMetrics;
class QWidget;

namespace combo_box_text {

// What the style writes for `text` in a field `width` wide: the text itself, or, when `widget`
// is a closed box showing `text` as its entry, that entry cut to the width.
QString fitted(const QWidget *widget, const QString &text, const QFontMetrics &metrics, int width);

// Whether a closed box's entry is cut.
bool isCut(const QComboBox *box);

// Shows the whole entry of a cut box as its tooltip (a box with a tooltip of its own keeps it).
void install(QApplication &app);

}  // namespace combo_box_text
