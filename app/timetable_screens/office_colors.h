// The office pages' fixed colours beside the theme's accents, the same in both modes.
#pragma once
#include <QRgb>

namespace office_colors {
// A fee the student is exempt from.
inline constexpr QRgb exemptSlate = 0xFF64748B;
}  // namespace office_colors
