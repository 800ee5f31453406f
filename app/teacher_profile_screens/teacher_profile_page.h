// A teacher's public page: cover, avatar, name and badges, the notices that depend on who is
// looking, the main buttons, the counters, the five tabs (wall, notes, gallery, testimonials,
// about) and the owner's tools in manage mode. It is drawn again from its state at every
// change; the wall's post cards call back into it as their host.
#pragma once
#include <QWidget>
#include <functional>

#include "community/blocked_user_entry.h"
#include "community_screens/post_card.h"
#include "community_screens/post_card_host.h"
#include "library/post.h"
#include "teacher_profile_screens/teacher_profile_page_state.h"

class QScrollArea;
class QVBoxLayout;
class QLabel;
struct GradeDef;

class TeacherProfilePage : public QWidget, public PostCardHost {
  Q_OBJECT
 public:
  explicit TeacherProfilePage(TeacherProfilePageInputs inputs, QWidget *parent = nullptr);

  TeacherProfilePageState &state() { return *state_; }
  const TeacherProfilePageState &state() const { return *state_; }

  // What the page derives from its state and the library's files.
  PostList teacherNotes() const;
  PostList filteredNotes() const;
  QList<GradeDef> noteGrades() const;
  int directoryRank() const;
  QString fallbackPhoto() const;
  bool contactAllowed() const;
  bool reviewsAllowed() const;
  QStringList photos() const;
  QString bioText() const;

  // Draws the page again now (a change asks for it on the next turn of the event loop).
  void rebuildNow();
  // Opens the composer, reloading the wall after a publish.
  void openComposer(bool autoPickImage);
  void openPublishScreen();
  void openQrCardSheet();
  void openSavedPosts();
  void openNote(const Post &note);
  void openOnlineExamBuilder();
  QCoro::Task<> unblockTeacher(bool withFallback);
  QCoro::Task<> deleteTestimonial(QString docId);
  QCoro::Task<> blockUser(CommunityUserRef target);
  // Whether the wall shows this post to the viewer (the feed's audience and block rules).
  bool wallShows(const CommunityPost &post) const;

  // The wall's cards.
  QWidget *hostWidget() override { return this; }
  bool viewerIsAuthor(const CommunityPost &post) const override;
  // The page's identity on a wall card, and whether the viewer may manage that post here.
  WallCardIdentity wallCardIdentity(const CommunityPost &post) const;
  bool follows(const QString &teacherKey) const override;
  bool isLiked(const QString &postId) const override;
  QCoro::Task<> toggleLike(CommunityPost post) override;
  QCoro::Task<> followFromLockCard(QString authorKey, QString authorName) override;
  QCoro::Task<> unlockPasscodePost(CommunityPost post) override;
  void openComments(const CommunityPost &post) override;
  void showPostOptions(const CommunityPost &post) override;
  void sharePost(const CommunityPost &post) override;
  void openAttachedPdf(const QString &fileId, const QString &url) override;
  void redraw() override;

 private:
  QWidget *buildAppBar();
  void fillAppBarActions();
  void showAccountMenu(QWidget *anchor);
  void showInteractionMenu(QWidget *anchor);
  QCoro::Task<> managePost(QString choice, CommunityPost post);
  std::function<void()> redrawCallback();
  std::function<void()> likeCallback(const QString &postId, bool liking);
  std::function<void(bool)> hideCallback(const QString &postId);

  TeacherProfilePageState *state_ = nullptr;
  QSet<QString> likedPostIds_;
  QSet<QString> deletedPostIds_;
  QLabel *title_ = nullptr;
  QWidget *actions_ = nullptr;
  QScrollArea *scroll_ = nullptr;
  QVBoxLayout *body_ = nullptr;
  bool rebuildQueued_ = false;
};
