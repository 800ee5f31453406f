// A rounded button filled in a colour of its own (the brand's, a state's, a category's) with its
// text in the colour that reads on it; disabled, the fill turns lighter. The caller picks the
// colours from the theme of the mode on screen and styles again after a switch.
#pragma once
#include <QColor>

class QAbstractButton;

void setButtonFill(QAbstractButton *button, const QColor &fill, const QColor &text, int radius = 10);
