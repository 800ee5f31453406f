/*
 * Turns a post into the card the feed draws, through a chain of early exits: reported, followers
 * only, behind a code, still opening, and last the full card. The order decides which state wins,
 * and each exit fills in just the fields set up to that point. Live widgets and footer counts are
 * made for the full card alone. Likes, saves and follows are read while building, so the card is a
 * snapshot of that moment; unfold() can be called on it again to show more text.
 */
#include "community_screens/feed_card_builder.h"

#include "community/feed_local_state.h"
#include "community_screens/community_screens_log.h"
#include "community_screens/post_card.h"
#include "community_screens/post_card_host.h"
#include "community_screens/post_image_widgets.h"
#include "community_screens/post_poll_widgets.h"
#include "online_exam_screens/online_exam_feed_card.h"
#include "online_exams/online_exam_summary.h"
#include "platform/core/arabic_count.h"
#include "platform/core/clock.h"
#include "platform/core/text_limits.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teachers_service.h"

namespace feed_card_builder {
namespace {
// A widget kept over a card is known by the post it belongs to.
template <typename W>
W *held(W *widget, const QString &postId) {
  widget->setProperty("postId", postId);
  // Hidden at first: showing it is left to the code that places it over its card.
  widget->hide();
  return widget;
}

void addContent(FeedCard &card, bool ownerView, QWidget *parent) {
  const CommunityPost &post = card.post;
  // card.post is already the opened post when build() gets here, so the excerpt is cut from the
  // unlocked text.
  unfold(card, card.bodyParts);
  if (post.poll) card.pollWidget = held(new PostPollCard(post.id, *post.poll, parent), post.id);
  if (post.onlineExamSummary) {
    try {
      card.examWidget =
          held(new OnlineExamFeedCard(OnlineExamSummary::fromMap(*post.onlineExamSummary), ownerView, parent), post.id);
    } catch (const std::exception &e) {
      // A damaged exam summary costs only the exam's card; the post itself still shows.
      qCWarning(lcCommunityScreens).noquote()
          << "PostCard.examSummary error:" << QString::fromUtf8(e.what()) << "(shown: the post without its exam card)";
    }
  }
  if (!post.attachedPdfTitle.isEmpty())
    card.noteText = QStringLiteral(u"📄 ") + post.attachedPdfTitle +
                    (post.attachedPdfGrade.isEmpty() ? QString() : QStringLiteral("\n") + post.attachedPdfGrade);
  if (!post.images.isEmpty()) card.imagesWidget = held(new PostImagesGrid(post.images, 230, 225, parent), post.id);
}

void addFooter(FeedCard &card, PostCardHost *host) {
  const CommunityPost &post = card.post;
  card.liked = host->isLiked(post.id);
  // A count below zero, say -1, is shown as 0; the comments count below is held to the same floor.
  card.likeText = QString::number(std::max(0, host->shownLikes(post)));
  card.commentsText = arabicCount(std::max(0, post.commentsCount), arabic_nouns::comment);
  card.saveText = SavedPostsService::savedIdsNotifier().value().contains(post.id) ? QStringLiteral(u"محفوظ")
                                                                                  : QStringLiteral(u"حفظ");
}
// A post the reader cannot open yet: no options, and the lock's message and the button that opens it.
void lock(FeedCard &card, FeedCardKind kind, const QString &captionLine, const QString &message,
          const QString &buttonText) {
  // The author line, picture and teacher page button were set before this call and stay, so a
  // locked card still tells whose post it is.
  card.kind = kind;
  card.optionsButton = false;
  card.captionLine = captionLine;
  card.lockMessage = message;
  card.lockButtonText = buttonText;
}
}  // namespace

void unfold(FeedCard &card, int bodyParts) {
  // Zero or less counts as one part. The excerpt is cut from the whole post text each time, not
  // from the earlier excerpt, so going from 1 to 3 parts simply triples both limits, and going
  // back to 1 folds the text again.
  card.bodyParts = std::max(1, bodyParts);
  const QString &text = card.post.text;
  // A long stored post shows its first part: the feed lays out a bounded text per card, so one
  // outsized post never holds up the readers who scroll past it.
  card.bodyShown = text_limits::excerpt(text, excerptChars * card.bodyParts, excerptLines * card.bodyParts);
  card.bodyWhole = card.bodyShown == text;
}

// Decides from the cached profile alone, so an author who is not in the cache gets no tick. The
// name on the post must have the same teacherKey as the verified claimed name: a verified teacher
// whose post carries another name, with another key, is shown without it.
bool shownAsClaimed(const CommunityPost &post, const QString &name) {
  const std::optional<TeacherProfile> known = TeacherAuthService::getCachedProfileByUid(post.authorUid);
  // A claimed name of nothing but spaces becomes empty here and counts as none.
  const QString claimed = known ? known->claimedTeacherName.trimmed() : QString();
  return known && known->isVerified && !claimed.isEmpty() &&
         TeachersService::teacherKey(claimed) == TeachersService::teacherKey(name);
}

QString authorPicture(const CommunityPost &post) {
  const std::optional<TeacherProfile> known = TeacherAuthService::getCachedProfileByUid(post.authorUid);
  // The cached profile's picture wins over the one stored in the post, which serves when the
  // profile is not cached or has no picture.
  return known && !known->photoUrl.isEmpty() ? known->photoUrl : post.teacherPhoto;
}

FeedCard build(PostCardHost *host, const CommunityPost &post, int bodyParts, QWidget *widgetParent) {
  FeedCard card;
  card.post = post;
  card.bodyParts = std::max(1, bodyParts);
  // Checked before anything else, so the folded card carries no author, picture or caption, and a
  // post that is also locked shows as reported.
  if (ReportService::isPostReported(post.id)) {
    card.kind = FeedCardKind::reported;
    card.lockMessage = QStringLiteral(u"🚩 تم إخفاء هذا المنشور بناءً على بلاغك.");
    card.lockButtonText = QStringLiteral(u"عرض المنشور");
    return card;
  }
  const QString name = postAuthorName(post);
  const bool author = host->viewerIsAuthor(post);
  card.authorName = name;
  // The tick and the picture are the author's own profile's; an author not known so shows none.
  card.authorClaimed = shownAsClaimed(post, name);
  card.authorLine = name + (card.authorClaimed ? QStringLiteral(u" ✔") : QString());
  card.photo = authorPicture(post);
  const QString when = community_post::timeAgo(post.createdAt, Clock::now());
  card.teacherPageButton = !author;
  const QString key = postAuthorKey(post);
  // Comes before the code check: someone who does not follow the author of a post with both locks
  // is first asked to follow, and meets the code on a later build. The author passes without
  // following.
  if (post.isForFollowers() && !host->follows(key) && !author) {
    lock(card, FeedCardKind::followersLock, postCaptionLine(post, when, QStringLiteral(u"للمتابعين فقط")),
         QStringLiteral(u"🔒 هذا المنشور متاح حصرياً لطلاب ومتابعي ") + TeachersService::formatAttribution(name),
         QStringLiteral(u"متابعة المعلم لقراءة المنشور"));
    return card;
  }
  const OpenedPost opened = openedPost(post, author);
  // Returns before any text or widget is prepared, so bodyShown stays empty on a locked card.
  if (opened.lock == OpenedPost::Lock::locked) {
    lock(card, FeedCardKind::passcodeLock, postCaptionLine(post, when, QStringLiteral(u"محمي برمز سري")),
         QStringLiteral(u"🔒 هذا المنشور مقفل برمز سري خاص بطلاب ومجموعات ") + TeachersService::formatAttribution(name),
         QStringLiteral(u"إدخال الرمز السري لعرض المحتوى"));
    return card;
  }
  // From here on the caption, text, widgets and counts come from the opened copy, not from the
  // post passed in.
  card.post = opened.post;
  card.captionLine = postCaptionLine(opened.post, when, {});
  // This card has its author and caption but no text, widgets or footer; those need another
  // build() once the locked part has been read.
  if (opened.lock == OpenedPost::Lock::opening) {
    card.kind = FeedCardKind::opening;
    card.optionsButton = false;
    return card;
  }
  addContent(card, author, widgetParent);
  addFooter(card, host);
  return card;
}
}  // namespace feed_card_builder
