// Where each part of a post's card lies on the feed: the author line with its buttons, the text
// with its "more" and "less" links, the poll, the exam, the note with its button, the pictures,
// a lock or a fold, and the footer's actions. One place for it, so what is painted and what a
// click hits are the same rectangles. The card reads from the right in an Arabic layout.
#pragma once
#include <QFont>
#include <QRect>
#include <memory>

#include "community_screens/feed_card.h"

class QTextLayout;

namespace feed_card_layout {
// The gap below each card, the card's padding and the space between its blocks.
inline constexpr int gap = 12;
inline constexpr int padX = 14;
inline constexpr int padY = 12;
inline constexpr int spacing = 8;
inline constexpr int avatarSize = 44;
// The author line: the name over the caption, the picture in its middle.
inline constexpr int headerHeight = 64;
inline constexpr int iconButton = 36;
inline constexpr int footerHeight = 34;
inline constexpr int filledHeight = 50;

struct Fonts {
  QFont body;     // the post's text and a lock's message
  QFont name;     // the author and the note's title
  QFont caption;  // the line under the author
  QFont button;   // the actions
};
Fonts fontsFrom(const QFont &base);

// The card inside its row (the row less the gap below it).
QRect cardRect(const QRect &row);
// The card laid out at a row width, in the row's coordinates; kept on the card for that width.
const FeedCard::Geometry &place(const FeedCard &card, int rowWidth, Qt::LayoutDirection direction, const Fonts &fonts);
// The height a widget kept over a card takes at a width.
int widgetHeight(QWidget *widget, int width);
// The card's poll, exam and pictures, in that order, and the heights they take at a width (0
// for none; none on a card that does not show its content).
std::array<QWidget *, 3> widgetsOf(const FeedCard &card);
std::array<int, 3> heldHeights(const FeedCard &card, int width);
// Text wrapped to a width by the mixed-direction rule, and its height.
std::shared_ptr<QTextLayout> wrapped(const QString &text, const QFont &font, int width, int *height);
}  // namespace feed_card_layout
