// Sharing one post: as a designed card picture saved in the workspace "Exports" folder, or as
// text with the app's link copied to the clipboard.
#pragma once
#include <QCoroTask>
#include <QImage>

#include "community/community_post.h"

class QWidget;

class PostCardImageGenerator {
 public:
  // The card, 1450 pixels wide and as tall as its content.
  static QImage renderCard(const CommunityPost &post, const QImage &avatar);
  // The header's chip: the tag without emoji; an untagged post reads as a teaching tip, and a
  // tag that was only emoji as a teaching post.
  static QString tagChip(const CommunityPost &post);
  static QString shareText(const CommunityPost &post);
  static void showShareOptions(QWidget *context, const CommunityPost &post);
  static QCoro::Task<> shareAsCardImage(CommunityPost post);
  static QCoro::Task<> shareAsText(CommunityPost post);
};
