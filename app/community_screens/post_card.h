// One post as a card on a teacher's wall: folded when reported, locked for non-followers or
// behind a passcode, otherwise in full with its poll, exam, note, pictures and actions, speaking
// for the page it is on. The feed paints its cards (feed_card_builder.h) by the same rules.
#pragma once
#include <QCoroTask>
#include <QString>

#include "community/community_post.h"

class QWidget;
class PostCardHost;

// The author a card names, and the key their page and follows go by.
QString postAuthorName(const CommunityPost &post);
QString postAuthorKey(const CommunityPost &post);
// The line under the author: when, for whom, the grade, a code, and the card's badge.
QString postCaptionLine(const CommunityPost &post, const QString &when, const QString &badge);
QCoro::Task<> toggleSavedPost(PostCardHost *page, CommunityPost post);

// A post whose content lies apart shows it once its locked part is here (a code opened it on
// this device, or the viewer is its author); until then its lock, or a line while it is read. An
// older post with its content inline opens by the code this device checked.
struct OpenedPost {
  enum class Lock { open, locked, opening };
  CommunityPost post;
  Lock lock = Lock::open;
};
OpenedPost openedPost(const CommunityPost &post, bool asAuthor);

// Who the wall speaks for, and whether the viewer may manage this post there.
struct WallCardIdentity {
  QString pageName;  // the page teacher's cleaned name
  QString pageKey;
  QString photo;  // the loaded profile's picture, else the directory's
  bool verified = false;
  bool mayManage = false;
};

QWidget *buildWallPostCard(PostCardHost *host, const CommunityPost &post, const WallCardIdentity &identity);
