// What one post's card on the feed shows, decided once when the feed is drawn: the author line,
// the post's text as far as it is unfolded, its note, its lock or its fold, and the footer's
// counts. The feed's delegate paints it; its poll, exam and pictures are live widgets kept over
// their places on the card.
#pragma once
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "community/community_post.h"

class QTextLayout;

// The places on a card, in reading order.
enum class FeedCardPart {
  avatar,
  author,
  caption,
  teacherPage,
  options,
  body,
  more,
  less,
  poll,
  exam,
  note,
  readNote,
  images,
  lockText,
  lockButton,
  reportedText,
  showPost,
  opening,
  like,
  comments,
  save,
  share,
};
inline constexpr int kFeedCardPartCount = 22;

enum class FeedCardKind {
  full,           // the post with its content and footer
  reported,       // folded: the viewer reported it
  followersLock,  // for the author's followers only
  passcodeLock,   // behind a code
  opening,        // its locked part is being read
};

struct FeedCard {
  CommunityPost post;  // as shown: with its locked part once opened
  FeedCardKind kind = FeedCardKind::full;
  QString authorName;          // the author, as the header names them
  QString authorLine;          // the name, with its tick when it is the author's verified claimed name
  bool authorClaimed = false;  // drawn as a name; any other in the caption's style
  QString photo;
  QString captionLine;  // when, audience, grade, code, badge
  bool teacherPageButton = false;
  bool optionsButton = true;
  QString bodyShown;  // the text as far as it is unfolded
  bool bodyWhole = true;
  int bodyParts = 1;
  QString lockMessage;
  QString lockButtonText;
  QString noteText;  // "📄 title" and the grade below it; empty: no note
  bool liked = false;
  QString likeText;
  QString commentsText;
  QString saveText;
  QPointer<QWidget> pollWidget, examWidget, imagesWidget;
  QImage avatarPicture;
  bool avatarAsked = false;

  bool shows(FeedCardPart part) const;
  // Where the parts lie at a row width, and the card's height, kept for the last width asked.
  struct Geometry {
    int width = -1;
    Qt::LayoutDirection direction = Qt::RightToLeft;
    std::array<QRect, kFeedCardPartCount> parts{};
    int height = 0;
    std::shared_ptr<QTextLayout> body, lock, reported, note;
    // The heights the poll, exam and pictures had when the card was laid out.
    std::array<int, 3> widgetHeights{};
  };
  mutable Geometry geometry;
};
