// The mixed-direction rule (shown_text.h) for the texts the widget style does not paint: the title
// a window hands the desktop (a window manager lays it out itself) and a label of rich text (laid
// out as a document; the rule reaches its runs between the tags). In the right-to-left interface
// an English stretch in an Arabic title keeps its brackets, as it does on a label.
#pragma once
#include <QString>

class QApplication;

namespace shown_text_reach {

// Watches every window title and rich-text label of the application from now on.
void install(QApplication &app);

// The rule applied to the text runs of a piece of rich text, its tags and entities left as
// they are; what it gave once it gives again unchanged.
QString ruledRichText(const QString &html);

}  // namespace shown_text_reach
