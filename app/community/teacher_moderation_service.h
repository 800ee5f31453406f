// The moderation layer every social screen consults: who is acting, whom the signed-in
// teacher blocked, which teachers blocked the actor, the block actions, the interaction
// notifications written for teachers and the user's mute switches. Process-wide, static.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <functional>

#include "community/blocked_user_entry.h"
#include "platform/core/observable.h"

struct BlockRequest {
  bool deleteEarlierComments = true;
  QString reason;
  CommunityUserRef target;
};

struct InteractionNotice {
  QString teacherUid;  // empty when unknown
  QString postId;
  QString teacherKey;  // empty: the key of the teacher name is used
  QString teacherName;
  QString type;  // "comment", "testimonial", "like" or "profile_like"
  QString postSnippet;
  QString commentOrReviewText;
  QString commentId;  // a comment notice: the stored comment it tells of (the rules require it)
};

class TeacherModerationService {
 public:
  static Observable<QList<BlockedUserEntry>> &myBlockedUsersNotifier();
  static Observable<QSet<QString>> &myBlockedKeysNotifier();
  static Observable<QSet<QString>> &blockedByTeacherUidsNotifier();
  static Observable<QSet<QString>> &blockedByTeacherKeysNotifier();
  static Observable<bool> &muteLikeNotificationsNotifier();
  static Observable<bool> &muteCommentNotificationsNotifier();
  static Observable<bool> &muteTestimonialNotificationsNotifier();
  // Filled by the notification inbox: drop its entries of a blocked user / a deleted post.
  static std::function<void(const BlockedUserEntry &)> &onUserBlocked();
  static std::function<void(const QString &postId)> &onPostNotificationsCleanup();

  // Loads the cached switches and blocks once, then (every call) keeps the live block
  // listeners on the current actor.
  static QCoro::Task<> init();
  static QCoro::Task<> refreshListeners();
  static ActorIdentity getCurrentActorIdentity();
  static QString buildTargetKey(const CommunityUserRef &target);

  // From memory, for every item a screen shows.
  static bool isUserBlockedByMe(const CommunityUserRef &user);
  static bool isMeBlockedByTeacherSync(const QString &teacherKey, const QString &teacherName,
                                       const QString &teacherUid);
  // Confirmed in the store before an interaction is written; false on any failure.
  static QCoro::Task<bool> isMeBlockedByTeacher(QString teacherKey, QString teacherName, QString teacherUid);

  // True only when the block was stored.
  static QCoro::Task<bool> blockUser(BlockRequest request);
  // True only when the block document is gone from the store.
  static QCoro::Task<bool> unblockUser(QString blockedKey);

  static QCoro::Task<> notifyTeacherInteraction(InteractionNotice notice);
  // The writer's mark of its notices to one reader of one kind ("notice_marks/<writer>__<reader>__<type>").
  static QString noticeMarkPath(const QString &writerUid, const QString &readerUid, const QString &type);
  static QCoro::Task<> cleanupPostNotifications(QString postId);
  static QCoro::Task<> setMuteLikeNotifications(bool muted);
  static QCoro::Task<> setMuteCommentNotifications(bool muted);
  static QCoro::Task<> setMuteTestimonialNotifications(bool muted);

  // Replaces the signed-in teacher's blocks in memory and in the device cache.
  static void applyMyBlocks(const QList<BlockedUserEntry> &entries);
  static void resetForTesting();
};
