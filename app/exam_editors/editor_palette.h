// The colours the section editors give meaning to, in the light and the dark theme: the right
// answer of a choice, the two right answers of a multi-select item, true and false, the stop
// state of a listen button, and the neutral boxes items sit in. Section accents come from the
// section list; everything else from the app theme's roles.
#pragma once
#include <QColor>

namespace exam_editors {

struct MarkColors {
  QColor border;
  QColor fill;
  QColor text;
};

struct EditorPalette {
  MarkColors rightAnswer;
  MarkColors secondAnswer;  // the second colour family: multi-select answers
  QColor trueMark;
  QColor falseMark;
  QColor stop;
  QColor modelAnswer;  // answers printed under a question
  QColor itemBox;
  QColor itemBorder;
  QColor quietBox;  // a pale box behind English content in the dark theme
  QColor muted;     // unselected story buttons, empty marks
  QColor onAccent;  // text on a filled accent
  // The questions step's strip and bar.
  QColor swapAll;
  QColor swapThis;
  QColor view;
  QColor next;
  QColor preview;
};

EditorPalette editorPalette(bool isDark);

}  // namespace exam_editors
