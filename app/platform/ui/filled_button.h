// A rounded button filled in a colour of its own (the brand's, a state's, a category's) with its
// text in the colour asked, the fill deepened or lightened as far as it takes that text to read
// on it; disabled, the theme's disabled look. The caller picks the colours from the theme of the
// mode on screen and styles again after a switch.
#pragma once
#include <QColor>
#include <QList>

class QAbstractButton;

void setButtonFill(QAbstractButton *button, const QColor &fill, const QColor &text, int radius = 10);

// A button filled with a gradient (a tool's banner from the teacher's colour into a night tone, a
// cover preset's colours), its text in bold white, each colour deepened as far as white needs.
struct ButtonGradient {
  QList<QColor> stops;    // two or more, from the first corner or side
  bool diagonal = false;  // from the top corner to the opposite bottom one; else across
  QColor frame = {};      // a frame around it (the picked preset); none when invalid
  int frameWidth = 1;
  bool readingSide = false;  // the text starts on the reading side instead of the middle
};
void setButtonGradient(QAbstractButton *button, const ButtonGradient &look, int radius = 16);
