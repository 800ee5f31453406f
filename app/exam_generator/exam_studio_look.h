// The pill look the generator's own bars share, so the tabs, strips and pills stay one family
// with the kit's filled buttons. Colours come from the theme's roles of the mode on screen.
#pragma once

class QAbstractButton;

namespace exam_generator {
// The rounded pill of the preview's mode row and tool row.
void stylePill(QAbstractButton *button, bool selected);
}  // namespace exam_generator
