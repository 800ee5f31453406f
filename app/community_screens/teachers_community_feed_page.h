// The live community feed: the newest posts, filtered for the viewer (audience, sign-in,
// blocks, tag), each drawn as a card, with the composer, likes, comments, saves, reports,
// blocks, edits, deletions and shares. Embedded in the shell's community tab, or a full page.
#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "community/feed_visibility.h"
#include "community_screens/feed_card.h"
#include "community_screens/post_card_host.h"
#include "library/post.h"
#include "platform/cloud/listener_registration.h"
#include "platform/cloud/snapshot.h"

class FeedCardListView;
class FeedCardModel;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QHBoxLayout;

struct FeedPageOptions {
  PostList posts;  // the library's files: attached notes and the pages it opens
  QSet<QString> favoriteIds;
  QString targetPostId;
  bool openComments = false;
  bool embedded = true;
  QWidget *header = nullptr;  // shown first in the embedded list
  // What the host fetches again when the list is refreshed (the library's catalogue), after the
  // feed's own live query restarted.
  std::function<QCoro::Task<>()> refresh;
};

class TeachersCommunityFeedPage : public QWidget, public PostCardHost {
  Q_OBJECT
 public:
  static constexpr int liveLimit = 35;
  // The cards a first screen shows.
  static constexpr int firstScreenCards = 4;
  explicit TeachersCommunityFeedPage(FeedPageOptions options, QWidget *parent = nullptr);
  ~TeachersCommunityFeedPage() override;

  const FeedPageOptions &options() const { return options_; }
  // What the list shows now, in order (after the filters).
  const QList<CommunityPost> &shownPosts() const { return shown_; }
  int drawnCardCount() const;
  // The list the cards are painted on.
  FeedCardListView *cardList() const { return cardList_; }
  void setSelectedTag(const FeedTag &tag);
  void restartLiveQuery();
  // The feed fetched again: its live query restarts and the host's refresh is awaited.
  QCoro::Task<> refresh();

  // Card actions.
  // The list's own widget: a card made under it is not moved there when placed, which restyled
  // every widget of the card again.
  QWidget *hostWidget() override { return body_ ? body_ : this; }
  bool isLiked(const QString &postId) const override { return liked_.contains(postId); }
  int shownLikes(const CommunityPost &post) const override;
  bool follows(const QString &teacherKey) const override { return followed_.contains(teacherKey); }
  bool viewerIsAuthor(const CommunityPost &post) const override;
  QString viewerName() const;
  QCoro::Task<> toggleLike(CommunityPost post) override;
  QCoro::Task<> followFromLockCard(QString authorKey, QString authorName) override;
  QCoro::Task<> unlockPasscodePost(CommunityPost post) override;
  void openComments(const CommunityPost &post) override;
  void showPostOptions(const CommunityPost &post) override;
  void sharePost(const CommunityPost &post) override;
  void openAttachedPdf(const QString &fileId, const QString &url) override;
  void openComposer(bool autoPickImage = false);
  QCoro::Task<> openTargetPostById(QString postId, bool openComments);
  void redraw() override;

 private:
  // One of the two live lists came: the posts the store dated, or those dated by the text their
  // writers stored before.
  void onSnapshot(bool storeDated, const QuerySnapshot &snapshot);
  QString cardSignature(const CommunityPost &post) const;
  void placeCards();
  void onCardPart(const QString &postId, FeedCardPart part);
  void unfoldText(const QString &postId, int parts);
  // The post's text as a selectable label over its painted text, to select and copy from.
  void selectText(const QString &postId);
  void closeTextSelection();
  QList<CommunityPost> buildList() const;
  FeedViewer viewer() const;
  QWidget *buildComposerBanner();
  QWidget *buildTagBar();
  QCoro::Task<> publish(bool autoPickImage);
  QCoro::Task<> editPost(CommunityPost post);
  QCoro::Task<> confirmDelete(QString postId, QString examId);
  QCoro::Task<> reportPost(CommunityPost post);
  QCoro::Task<> blockAuthor(CommunityPost post);
  std::function<void()> markLiked(const QString &postId, bool liking, int count);
  std::function<void(bool)> markDeleted(const QString &postId);

  FeedPageOptions options_;
  FeedTag selectedTag_;
  QSet<QString> liked_;
  // The count a card shows after this page's own like, until the next snapshot.
  QHash<QString, int> likeCounts_;
  QSet<QString> deleted_;
  QSet<QString> followed_;
  // The posts of the last snapshot, read once; none before the first one came.
  std::optional<QList<CommunityPost>> snapshotPosts_;
  QString queryError_;
  bool publishing_ = false;
  ListenerRegistration live_;
  ListenerRegistration liveTextDated_;
  // The newest posts of each list as they last came; none before the first.
  std::optional<std::vector<DocumentSnapshot>> storeDated_;
  std::optional<std::vector<DocumentSnapshot>> textDated_;
  QList<CommunityPost> shown_;
  QScrollArea *scroll_ = nullptr;
  QWidget *body_ = nullptr;
  QVBoxLayout *list_ = nullptr;  // the loading and empty lines
  FeedCardModel *cardModel_ = nullptr;
  FeedCardListView *cardList_ = nullptr;
  bool redrawQueued_ = false;
  // What each card on the list was built from: a card is kept between redraws, with its layout
  // and widgets, while what it shows is the same.
  QHash<QString, QString> signatures_;
  // How many parts of each post's text are unfolded, past the first.
  QHash<QString, int> unfolded_;
  // The text opened for selection, and its post.
  QPointer<QLabel> selecting_;
  QString selectingId_;
};
