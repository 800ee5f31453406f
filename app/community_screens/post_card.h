// One post as a card: folded when reported, locked for non-followers or behind a passcode,
// otherwise in full with its poll, exam, note, pictures and actions. The feed's card names the
// post's author; a teacher's wall card speaks for the page it is on.
#pragma once
#include <QString>

#include "community/community_post.h"

class QWidget;
class PostCardHost;

QWidget *buildFeedPostCard(PostCardHost *host, const CommunityPost &post);

// Who the wall speaks for, and whether the viewer may manage this post there.
struct WallCardIdentity {
  QString pageName;  // the page teacher's cleaned name
  QString pageKey;
  QString photo;  // the loaded profile's picture, else the directory's
  bool verified = false;
  bool mayManage = false;
};

QWidget *buildWallPostCard(PostCardHost *host, const CommunityPost &post, const WallCardIdentity &identity);
