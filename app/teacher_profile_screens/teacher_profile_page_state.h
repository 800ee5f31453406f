// The state of one teacher's public page: who the teacher is (name, key, the profile the name
// resolves to), who is looking, the wall's posts, the testimonials, the live follow and like
// counters with the viewer's own flags, and pinning. Screens read it through its getters and
// redraw on the signal of each concern they show; every load checks after each wait that the
// state still exists.
#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <optional>

#include "community/community_post.h"
#include "library/post.h"
#include "platform/cloud/listener_registration.h"
#include "platform/core/json.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teacher_stats.h"
#include "teacher_profile/teacher_testimonial.h"

struct TeacherProfilePageInputs {
  QString teacherName;  // as written on a library file or a post, uncleaned
  PostList posts;       // the library's files
  QSet<QString> favoriteIds;
  std::function<void(const Post &)> onToggleFavorite;
  int initialTab = 0;  // 0 posts, 1 notes, 2 gallery, 3 testimonials, 4 about
  // Set when the signed-in teacher opens the own page: the page is that account's, whoever
  // else carries the same name.
  QString accountUid;
};

class TeacherProfilePageState : public QObject {
  Q_OBJECT
 public:
  static constexpr int wallLimit = 40;
  static constexpr int testimonialsLimit = 20;
  static constexpr int statsReadyAfterMs = 3000;
  static constexpr int holdAfterDecreaseMs = 2000;

  explicit TeacherProfilePageState(TeacherProfilePageInputs inputs, QObject *parent = nullptr);
  ~TeacherProfilePageState() override;

  // Runs the start-up loads; the page calls it once it is built.
  void start();

  const TeacherProfilePageInputs &inputs() const { return inputs_; }
  QString pageName() const { return pageName_; }
  QString pageKey() const { return pageKey_; }

  // Who is looking, decided by the signed-in account id against the page's account.
  QString signedInUid() const;
  bool isSelfAccount() const;
  bool isOwner() const;
  bool canManageOwnPage() const;
  bool isVerifiedPage() const;
  // The page's profile, or the signed-in teacher's own on the own page.
  std::optional<TeacherProfile> shownProfile() const;
  std::optional<double> averageRating() const;
  bool blockedByMe() const;
  bool blockingMe() const;

  // The page's profile as loaded (the account the name resolves to), and the claim on the name.
  const std::optional<TeacherProfile> &teacherProfile() const { return teacherProfile_; }
  bool isLoadingProfile() const { return isLoadingProfile_; }
  const std::optional<QString> &claimStatus() const { return claimStatus_; }
  // The viewer's claim on the name was sent and waits for review.
  void markClaimPending();
  // The signed-in account changed (a sign-out from the page's own tools): who may manage moves.
  void noteAccountChanged() { emit profileChanged(); }

  // The wall, pinned posts first.
  const QList<CommunityPost> &teacherPosts() const { return teacherPosts_; }
  bool isLoadingPosts() const { return isLoadingPosts_; }
  // The wall's copy of a post takes the count a like gave it; the caller redraws.
  void setPostLikes(const QString &postId, int likes);

  const QList<TeacherTestimonial> &testimonials() const { return testimonials_; }
  bool isLoadingTestimonials() const { return isLoadingTestimonials_; }

  // The live counters and the viewer's own follow and like.
  const std::optional<TeacherStats> &stats() const { return stats_; }
  bool statsReady() const { return statsReady_; }
  bool isFollowing() const { return isFollowing_; }
  bool isLiked() const { return isLiked_; }

  // What the page shows: the tab, the notes' grade and the owner's look as a visitor.
  int selectedTab() const { return selectedTab_; }
  const QString &selectedGradeId() const { return selectedGradeId_; }
  bool previewAsVisitor() const { return previewAsVisitor_; }
  void setSelectedTab(int tab);
  void setSelectedGrade(const QString &gradeId);
  void setPreviewAsVisitor(bool on);

  QCoro::Task<> loadTeacherProfile();
  QCoro::Task<> loadTeacherPosts();
  QCoro::Task<> loadTestimonials();
  QCoro::Task<> toggleFollow();
  QCoro::Task<> toggleLike();
  QCoro::Task<> togglePinPost(CommunityPost post);

 signals:
  // The profile, the claim, the signed-in account or a block list.
  void profileChanged();
  void wallChanged();
  void testimonialsChanged();
  void countersChanged();
  void viewChanged();

 private:
  QCoro::Task<> loadFollowAndLikeState();
  void startStatsListener();
  void onStatsValue(const TeacherStats &value);
  QCoro::Task<> syncLegacyStatsOnce(TeacherStats value);
  TeacherStats heldMerge(const TeacherStats &base, const TeacherStats &incoming) const;
  bool holding(const std::optional<QDateTime> &until) const;
  void showToggled(bool on, bool follow);
  void showPinned(const QString &postId, bool pinned);
  QCoro::Task<bool> refusedByBlock(QString teacherUid, QString refusal);

  TeacherProfilePageInputs inputs_;
  bool isFollowing_ = false;
  bool isLiked_ = false;
  bool previewAsVisitor_ = false;
  int selectedTab_ = 0;
  QString selectedGradeId_;
  std::optional<TeacherProfile> teacherProfile_;
  bool isLoadingProfile_ = true;
  std::optional<QString> claimStatus_;
  QList<TeacherTestimonial> testimonials_;
  bool isLoadingTestimonials_ = false;
  QList<CommunityPost> teacherPosts_;
  bool isLoadingPosts_ = false;
  std::optional<TeacherStats> stats_;
  bool statsReady_ = false;
  QString pageName_;
  QString pageKey_;
  bool legacySyncStarted_ = false;
  ListenerRegistration statsSubscription_;
  QTimer *readinessTimer_ = nullptr;
  std::optional<QDateTime> followersHoldUntil_;
  std::optional<QDateTime> likesHoldUntil_;
  bool started_ = false;
};
