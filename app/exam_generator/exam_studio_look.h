// The few colours and button looks the generator's own bars share, so the title bar, tabs,
// strips and pills stay one family.
#pragma once
#include <QColor>
#include <QString>

class QAbstractButton;

namespace exam_generator {
QColor studioNavy();
QColor studioAmber();
QColor studioGreen();
// A rounded filled button: background and text colours, corner radius in pixels.
void styleFilledButton(QAbstractButton *button, const QColor &fill, const QColor &text, int radius = 10);
// The rounded pill of the preview's mode row and tool row.
void stylePill(QAbstractButton *button, bool selected, bool isDark);
}  // namespace exam_generator
