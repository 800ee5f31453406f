// What a post card asks of the screen that shows it: who the viewer is to the post, and the
// actions behind its buttons. The feed and a teacher's wall both show the same card.
#pragma once
#include <QCoroTask>
#include <QString>

#include "platform/core/json.h"

class QWidget;

class PostCardHost {
 public:
  virtual ~PostCardHost() = default;
  // The widget the cards live under; a card's actions stop when it is gone.
  virtual QWidget *hostWidget() = 0;
  virtual bool viewerIsAuthor(const Json &post) const = 0;
  virtual bool follows(const QString &teacherKey) const = 0;
  virtual bool isLiked(const QString &postId) const = 0;
  // The count the card shows: the page's own count right after a like, else the stored one;
  // never below 0.
  virtual int shownLikes(const QString &postId, const Json &post) const;
  virtual QCoro::Task<> toggleLike(QString postId, Json post) = 0;
  virtual QCoro::Task<> followFromLockCard(QString authorKey, QString authorName) = 0;
  virtual QCoro::Task<> unlockPasscodePost(QString postId, Json post) = 0;
  virtual void openComments(const QString &postId, const Json &post) = 0;
  virtual void showPostOptions(const QString &postId, const Json &post) = 0;
  virtual void sharePost(const Json &post) = 0;
  virtual void openAttachedPdf(const QString &fileId, const QString &url) = 0;
  virtual void redraw() = 0;
};
