// The exam-wide font scale and line spacing steps of the template and font sheet. Values are
// rounded to the nearest, halves away from zero. The buttons reach values the sliders cannot
// show; the sliders then stay at their ends.
#pragma once
#include <QString>

namespace exam_font_settings {
inline constexpr double sliderMinScale = 0.5;
inline constexpr double sliderMaxScale = 2.2;
inline constexpr double minScale = 0.4;
inline constexpr double maxScale = 2.5;
inline constexpr double sliderMinSpacing = -3.0;
inline constexpr double sliderMaxSpacing = 10.0;

double smallerScale(double scale);
double largerScale(double scale);
// The slider's value as a font scale (two decimals) or a spacing (one decimal).
double scaleFromSlider(double value);
double spacingFromSlider(double value);
double narrowerSpacing(double spacing);
double widerSpacing(double spacing);

// "102%", "+0.0 pt", "-1.5 pt".
QString scaleText(double scale);
QString spacingText(double spacing);
}  // namespace exam_font_settings
