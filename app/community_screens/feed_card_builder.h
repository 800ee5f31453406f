// What the feed's card of a post shows, by the rules of the widget card: folded when the viewer
// reported it, locked for non-followers or behind a code, a line while its locked part is read,
// otherwise in full. Its poll, exam and pictures are made as widgets under widgetParent, for
// the list to keep over their places.
#pragma once
#include "community_screens/feed_card.h"

class PostCardHost;

namespace feed_card_builder {
// The first part of a text holds this much; each "عرض المزيد" adds as much again.
inline constexpr qsizetype excerptChars = 600;
inline constexpr int excerptLines = 12;

FeedCard build(PostCardHost *host, const CommunityPost &post, int bodyParts, QWidget *widgetParent);
// Whether the name a post shows is its author's verified claimed name, as the author's own
// profile (found by the post's account, never by a name another account may show too) says,
// read from the profiles this device already holds: what earns the tick.
bool shownAsClaimed(const CommunityPost &post, const QString &name);
// The author's picture: its profile's (by the post's account), else the one the post stored
// (which the store checked is the author's).
QString authorPicture(const CommunityPost &post);
// The card's text as far as parts of it are unfolded.
void unfold(FeedCard &card, int bodyParts);
}  // namespace feed_card_builder
