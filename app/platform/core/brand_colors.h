// The brand's fixed colours, shared by the theme, the frame and the splash.
#pragma once
#include <QRgb>

namespace BrandColors {
constexpr QRgb navy = 0xFF0B2C59;         // primary, brand
constexpr QRgb red = 0xFFD71920;          // secondary
constexpr QRgb amber = 0xFFE8AD22;        // frame accents
constexpr QRgb paleAmber = 0xFFFDE68A;    // the splash's second line
constexpr QRgb splashGreen = 0xFF064E3B;  // where the splash's gradient ends
constexpr QRgb deepNavy = 0xFF071C3C;     // title bar
constexpr QRgb midNavy = 0xFF0A2F62;      // selected sidebar row, avatar, splash gradient
constexpr QRgb darkBackground = 0xFF0F172A;
constexpr QRgb darkSurface = 0xFF1E293B;
constexpr QRgb lightBackground = 0xFFF4F6FA;
constexpr QRgb darkPrimary = 0xFF8AB4F8;
constexpr QRgb success = 0xFF15803D;
constexpr QRgb error = red;
constexpr QRgb orange = 0xFFEA580C;  // notices of what happened by itself
// The frame's title bar is navy in both modes: its "connected" chip and its icons in green.
constexpr QRgb frameOnline = 0xFF166534;
constexpr QRgb frameOnOnline = 0xFFDCFCE7;
constexpr QRgb frameIcon = 0xFF86EFAC;
constexpr QRgb frameText = 0xFFE2E8F0;  // the title bar's buttons
}  // namespace BrandColors
