// Small pieces the curriculum games draw with: the question card, a full-width answer button and
// a row of buttons, in the colours of the theme on screen.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

// A card with English text, centred and left to right.
QWidget *gameQuestionCard(const QString &text, QWidget *parent);
// A full-width button with left-to-right text in the fill given (the theme's primary when invalid).
QPushButton *gameAnswerButton(const QString &text, const QString &objectName, std::function<void()> onClick,
                              QWidget *parent, const QColor &fill = QColor());
