// The state of one teacher's public page: who the teacher is (name, key, the profile the name
// resolves to), who is looking, the wall's posts, the testimonials, the live follow and like
// counters with the viewer's own flags, and pinning. Screens read it and rebuild on changed();
// every load checks after each wait that the state still exists.
#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <optional>

#include "library/post.h"
#include "platform/cloud/listener_registration.h"
#include "platform/core/json.h"
#include "teacher_accounts/teacher_profile.h"
#include "teacher_accounts/teacher_stats.h"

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

  // The state's fields, as the page shows them.
  bool isFollowing = false;
  bool isLiked = false;
  bool previewAsVisitor = false;
  int selectedTab = 0;
  QString selectedGradeId;
  std::optional<TeacherProfile> teacherProfile;
  bool isLoadingProfile = true;
  std::optional<QString> claimStatus;
  QList<Json> testimonials;
  bool isLoadingTestimonials = false;
  QList<Json> teacherPosts;
  bool isLoadingPosts = false;
  std::optional<TeacherStats> stats;
  bool statsReady = false;

  void setSelectedTab(int tab);
  void setSelectedGrade(const QString &gradeId);
  void setPreviewAsVisitor(bool on);
  // Tells the page to draw again (after a change made outside the state).
  void notifyChanged() { emit changed(); }

  QCoro::Task<> loadTeacherProfile();
  QCoro::Task<> loadTeacherPosts();
  QCoro::Task<> loadTestimonials();
  QCoro::Task<> toggleFollow();
  QCoro::Task<> toggleLike();
  QCoro::Task<> togglePinPost(Json post);

 signals:
  void changed();

 private:
  QCoro::Task<> loadFollowAndLikeState();
  void startStatsListener();
  void onStatsValue(const TeacherStats &value);
  QCoro::Task<> syncLegacyStatsOnce(TeacherStats value);
  TeacherStats heldMerge(const TeacherStats &base, const TeacherStats &incoming) const;
  bool holding(const std::optional<QDateTime> &until) const;
  void showToggled(bool on, bool follow);
  QCoro::Task<bool> refusedByBlock(QString teacherUid, QString refusal);

  TeacherProfilePageInputs inputs_;
  QString pageName_;
  QString pageKey_;
  bool legacySyncStarted_ = false;
  ListenerRegistration statsSubscription_;
  QTimer *readinessTimer_ = nullptr;
  std::optional<QDateTime> followersHoldUntil_;
  std::optional<QDateTime> likesHoldUntil_;
  bool started_ = false;
};
