// Fixed accents that tell categories apart (question sections, badges, booking states, directory
// ranks); the same in both modes. Plain values without widgets, so records below the screens
// mark their categories with the same colours.
#pragma once
#include <QRgb>

#include "platform/core/brand_colors.h"

namespace ThemeAccents {
constexpr QRgb navy = BrandColors::navy;
constexpr QRgb blue = 0xFF2563EB;
constexpr QRgb skyBlue = 0xFF0284C7;
constexpr QRgb indigo = 0xFF3F51B5;
constexpr QRgb violet = 0xFF7C3AED;
constexpr QRgb teal = 0xFF009688;
constexpr QRgb deepTeal = 0xFF0F766E;
constexpr QRgb seaTeal = 0xFF0D9488;
constexpr QRgb orange = 0xFFEA580C;
constexpr QRgb deepAmber = 0xFFFF6F00;
constexpr QRgb red = BrandColors::red;
constexpr QRgb brown = 0xFF795548;
// The study figures of the student's and the parent's screens.
constexpr QRgb emerald = 0xFF059669;
// Deeper emeralds for a quiet green button and a green heading.
constexpr QRgb darkEmerald = 0xFF047857;
constexpr QRgb deepEmerald = 0xFF065F46;
constexpr QRgb brightIndigo = 0xFF4F46E5;
constexpr QRgb softIndigo = 0xFF6366F1;
constexpr QRgb amber = 0xFFD97706;
constexpr QRgb darkAmber = 0xFFB45309;
constexpr QRgb alertRed = 0xFFDC2626;
// The games' colours: a right answer, a lost heart, a wrong or used choice, the frames of games.
constexpr QRgb rightGreen = 0xFF16A34A;
constexpr QRgb coral = 0xFFEF4444;
constexpr QRgb slate = 0xFF475569;
constexpr QRgb stone = 0xFF6B7280;
constexpr QRgb crimson = 0xFFB91C1C;
constexpr QRgb deepBlue = 0xFF1E3A8A;
constexpr QRgb deepIndigo = 0xFF4338CA;
// The near-black ink of a sheet printed in black and white.
constexpr QRgb ink = 0xFF1F2937;
// The grey of the black-and-white print theme's pill and of a pill that cancels.
constexpr QRgb graphite = 0xFF424242;
// The kinds of notice (likes, ratings, comments, polls).
constexpr QRgb rose = 0xFFE11D48;
constexpr QRgb gold = 0xFFF59E0B;
constexpr QRgb mint = 0xFF10B981;
constexpr QRgb lavender = 0xFF8B5CF6;
// A spoken word's phrase or idiom.
constexpr QRgb pink = 0xFFEC4899;
// The directory's rank marks beside gold and amber, and the booking state of a full group.
constexpr QRgb silver = 0xFF94A3B8;
constexpr QRgb neutralGrey = 0xFF9E9E9E;
// The community hero's second navy, lighter than the brand's.
constexpr QRgb royalNavy = 0xFF1A4582;
constexpr QRgb heroNavy = 0xFF163F7A;
// The night tone a teacher's tool banner fades into.
constexpr QRgb nightIndigo = 0xFF1E1B4B;
// WhatsApp's own green, on the buttons that open a chat: users know the button by it.
constexpr QRgb whatsAppGreen = 0xFF25D366;
// The blue of Google's "G" on the sign-in button.
constexpr QRgb googleBlue = 0xFF4285F4;
}  // namespace ThemeAccents
