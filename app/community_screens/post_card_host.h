// What a post card asks of the screen that shows it: who the viewer is to the post, and the
// actions behind its buttons. The feed and a teacher's wall both show the same card.
#pragma once
#include <QCoroTask>
#include <QString>

#include "community/community_post.h"

class QWidget;

class PostCardHost {
 public:
  virtual ~PostCardHost() = default;
  // The widget the cards live under; a card's actions stop when it is gone.
  virtual QWidget *hostWidget() = 0;
  virtual bool viewerIsAuthor(const CommunityPost &post) const = 0;
  virtual bool follows(const QString &teacherKey) const = 0;
  virtual bool isLiked(const QString &postId) const = 0;
  // The count the card shows: the page's own count right after a like, else the stored one;
  // never below 0.
  virtual int shownLikes(const CommunityPost &post) const;
  virtual QCoro::Task<> toggleLike(CommunityPost post) = 0;
  virtual QCoro::Task<> followFromLockCard(QString authorKey, QString authorName) = 0;
  virtual QCoro::Task<> unlockPasscodePost(CommunityPost post) = 0;
  virtual void openComments(const CommunityPost &post) = 0;
  virtual void showPostOptions(const CommunityPost &post) = 0;
  virtual void sharePost(const CommunityPost &post) = 0;
  virtual void openAttachedPdf(const QString &fileId, const QString &url) = 0;
  virtual void redraw() = 0;
};
