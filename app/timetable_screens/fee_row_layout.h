// Where each part of a student's line in the fee ledger lies: the round mark in the status
// colour, the name over the group, fee and status, then (for an outstanding fee) the WhatsApp
// reminder button, and the status badge with its arrow for the menu of the three statuses. One
// place for it, so what is painted and what a click hits are the same rectangles. The line reads
// from the right in an Arabic layout.
#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <array>

enum class FeeRowPart { mark, name, details, reminder, badge, badgeMenu };

inline constexpr int kFeeRowPartCount = 6;

namespace fee_row_layout {
// The height of every line's card, and the gap below it.
inline constexpr int cardHeight = 56;
inline constexpr int cardGap = 12;
inline constexpr int markSize = 38;
inline constexpr int reminderSize = 36;

using PartRects = std::array<QRect, kFeeRowPartCount>;

// The card inside a row of the list (the row less the gap below it).
QRect cardRect(const QRect &row);
// The reminder's rectangle is empty on a line without one.
PartRects place(const QRect &card, Qt::LayoutDirection direction, const QString &badgeText, const QFont &badgeFont,
                bool withReminder);
}  // namespace fee_row_layout
