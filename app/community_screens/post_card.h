// One post of the feed as a card: folded when reported, locked for non-followers or behind a
// passcode, otherwise in full with its poll, note, pictures and actions.
#pragma once
#include "community/feed_visibility.h"

class QWidget;
class PostCardHost;

QWidget *buildFeedPostCard(PostCardHost *host, const FeedEntry &entry);
