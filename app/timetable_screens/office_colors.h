// The office pages' fixed colours beside the theme's accents, the same in both modes.
#pragma once
#include <QRgb>

namespace office_colors {
// A fee the student is exempt from.
inline constexpr QRgb exemptSlate = 0xFF64748B;
// WhatsApp's own green, on the buttons that open a chat.
inline constexpr QRgb whatsAppGreen = 0xFF25D366;
}  // namespace office_colors
