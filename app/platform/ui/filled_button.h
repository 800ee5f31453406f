// A rounded button filled in a colour of its own (the brand's, a state's, a category's) with its
// text in the colour that reads on it; disabled, the fill turns lighter. The caller picks the
// colours from the theme of the mode on screen and styles again after a switch.
#pragma once
#include <QColor>

class QAbstractButton;

void setButtonFill(QAbstractButton *button, const QColor &fill, const QColor &text, int radius = 10);

// The same filled across from one colour into another (a banner of a tool, from the teacher's
// colour into a night tone), its text in white on the reading side.
void setButtonGradient(QAbstractButton *button, const QColor &from, const QColor &to, int radius = 16);
