// A label whose text can be selected (an answer, a code, a lesson's goal) lays its text out itself,
// past the widget style that passes every other label through the mixed-direction rule. In the
// right-to-left interface the kit hands such a label the rule's line before it first paints, so
// an English line with an Arabic word, or an Arabic one with an English phrase, reads in order
// there too. Rich text is left as its writer marked it up.
#pragma once

class QApplication;
class QLabel;

namespace selectable_text_rule {
// Watches every selectable plain-text label of the application from now on.
void install(QApplication &app);
// Gives one label the rule's line now, as a paint would.
void apply(QLabel *label);
}  // namespace selectable_text_rule
