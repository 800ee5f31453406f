#include "timetable_screens/fee_row_layout.h"

#include <QFontMetrics>
#include <QStyle>
#include <algorithm>

namespace fee_row_layout {
namespace {
constexpr int kPadX = 12, kSpacing = 10, kBadgeHeight = 32, kBadgePad = 10, kArrowWidth = 22;
// Room beyond a text's measured width: a text measured to the pixel may still be cut when drawn.
constexpr int kTextSlack = 6;
}  // namespace

QRect cardRect(const QRect &row) { return row.adjusted(0, 0, 0, -cardGap); }

PartRects place(const QRect &card, Qt::LayoutDirection direction, const QString &badgeText, const QFont &badgeFont,
                bool withReminder) {
  // Laid out from the reading side's start as if left to right, then mirrored for Arabic.
  const QRect inner = card.adjusted(kPadX, 0, -kPadX, 0);
  const int middle = inner.center().y();
  PartRects logical;
  const auto at = [&](FeeRowPart part) -> QRect & { return logical[static_cast<int>(part)]; };

  int x = inner.left();
  at(FeeRowPart::mark) = QRect(x, middle - markSize / 2, markSize, markSize);
  x += markSize + kSpacing;

  int end = inner.right() + 1;
  const int textWidth = QFontMetrics(badgeFont).horizontalAdvance(badgeText) + kTextSlack;
  end -= kArrowWidth;
  at(FeeRowPart::badgeMenu) = QRect(end, middle - kBadgeHeight / 2, kArrowWidth, kBadgeHeight);
  const int badgeWidth = kBadgePad * 2 + textWidth;
  end -= badgeWidth;
  at(FeeRowPart::badge) = QRect(end, middle - kBadgeHeight / 2, badgeWidth, kBadgeHeight);
  if (withReminder) {
    end -= kSpacing + reminderSize;
    at(FeeRowPart::reminder) = QRect(end, middle - reminderSize / 2, reminderSize, reminderSize);
  }
  const int textRoom = std::max(0, end - kSpacing - x);
  at(FeeRowPart::name) = QRect(x, card.top() + 8, textRoom, 20);
  at(FeeRowPart::details) = QRect(x, card.top() + 29, textRoom, 18);

  PartRects rects;
  for (int i = 0; i < kFeeRowPartCount; ++i)
    rects[i] = logical[i].isNull() ? QRect() : QStyle::visualRect(direction, card, logical[i]);
  return rects;
}

}  // namespace fee_row_layout
