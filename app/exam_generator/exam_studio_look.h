// The button looks the generator's own bars share, so the title bar, tabs, strips and pills
// stay one family. Colours come from the theme's roles of the mode on screen.
#pragma once
#include <QColor>
#include <QString>

class QAbstractButton;

namespace exam_generator {
// A rounded filled button: background and text colours, corner radius in pixels.
void styleFilledButton(QAbstractButton *button, const QColor &fill, const QColor &text, int radius = 10);
// The rounded pill of the preview's mode row and tool row.
void stylePill(QAbstractButton *button, bool selected);
}  // namespace exam_generator
