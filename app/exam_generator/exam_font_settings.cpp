#include "exam_generator/exam_font_settings.h"

#include <algorithm>
#include <cmath>

namespace exam_font_settings {
namespace {
double round2(double value) { return std::round(value * 100.0) / 100.0; }
// Adding zero turns a negative zero into zero, so it prints as "+0.0".
double round1(double value) { return std::round(value * 10.0) / 10.0 + 0.0; }
}  // namespace

double smallerScale(double scale) { return std::clamp(round2(scale - 0.05), minScale, maxScale); }
double largerScale(double scale) { return std::clamp(round2(scale + 0.05), minScale, maxScale); }
double scaleFromSlider(double value) { return round2(value); }
double spacingFromSlider(double value) { return round1(value); }
double narrowerSpacing(double spacing) { return round1(spacing - 0.5); }
double widerSpacing(double spacing) { return round1(spacing + 0.5); }

QString scaleText(double scale) { return QString::number(std::lround(scale * 100.0)) + QStringLiteral("%"); }

QString spacingText(double spacing) {
  spacing += 0.0;
  return (spacing >= 0 ? QStringLiteral("+") : QString()) + QString::number(spacing, 'f', 1) + QStringLiteral(" pt");
}
}  // namespace exam_font_settings
