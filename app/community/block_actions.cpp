// Blocking and unblocking, with the follow-ups of a block: earlier comments removed, a blocked
// teacher unfollowed, and a user blocked by several teachers escalated to the moderators.
#include "community/community_access_rules.h"
#include "community/moderation_state.h"
#include "community/post_store.h"
#include "community/teacher_key.h"
#include "community/teacher_moderation_service.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "community/community_log.h"
#include "platform/core/log.h"
#include "services/community_role.h"

using community::normalizeTeacherKey;
using community::sanitizeId;

namespace {
CollectionReference posts() { return Cloud::documents().collection(QString::fromUtf8("teachers_posts")); }

bool isTargetsComment(const Json &c, const CommunityUserRef &target, const QString &normalizedName) {
  const QString uid = json::string(c, "authorUid");
  const QString device = json::string(c, "authorDeviceId");
  if (!target.uid.isEmpty() && uid == target.uid) return true;
  if (!target.deviceId.isEmpty() && device == target.deviceId) return true;
  if (!target.actorKey.isEmpty() && json::string(c, "authorActorKey") == target.actorKey) return true;
  return uid.isEmpty() && device.isEmpty() && !normalizedName.isEmpty() &&
         normalizeTeacherKey(json::string(c, "authorName")) == normalizedName;
}

// Only comments on the blocking teacher's own posts; the store lets the post's author delete them.
QCoro::Task<> deleteUsersPreviousComments(CommunityUserRef target, QString ownKey, QString ownUid) {
  try {
    QSet<QString> ids;
    if (!ownKey.isEmpty()) {
      const Query keyQuery =
          posts()
              .where(FieldPath::of({QString::fromUtf8("teacherKey")}), WhereOp::equal, Json(json::toStd(ownKey)))
              .limit(40);
      const QuerySnapshot byKey = co_await keyQuery.get();
      for (const auto &d : byKey.docs)
        if (json::string(d.data, "authorUid") == ownUid) ids << d.id;
    }
    const Query uidQuery =
        posts()
            .where(FieldPath::of({QString::fromUtf8("authorUid")}), WhereOp::equal, Json(json::toStd(ownUid)))
            .limit(40);
    const QuerySnapshot byUid = co_await uidQuery.get();
    for (const auto &d : byUid.docs) ids << d.id;
    const QString n = normalizeTeacherKey(target.name);
    for (const QString &postId : ids) {
      const DocumentReference post = posts().doc(postId);
      const CollectionReference commentsRef = post.collection(QString::fromUtf8("comments"));
      const QuerySnapshot comments = co_await commentsRef.get();
      for (const auto &c : comments.docs) {
        if (!isTargetsComment(c.data, target, n)) continue;
        // The count steps with each removed comment, in the comment's own batch.
        co_await post_store::removeComment(postId, c.id);
      }
    }
  } catch (const std::exception &e) {
    moderation::log(QString::fromLatin1("deleteUsersPreviousComments"), QString::fromUtf8(e.what()));
  }
}

QCoro::Task<> recordAndEscalateBlockFlag(QString key, QString reason, QString name, QString role, QString ownUid) {
  try {
    const DocumentReference flag =
        Cloud::documents().collection(QString::fromUtf8("moderation_flags")).doc(sanitizeId(key));
    // Cut to what the store takes, as a report's texts are.
    const Json flagFields{{"blockedKey", json::toStd(key)},
                          {"targetName", json::toStd(name.left(kReportShortMaxChars))},
                          {"targetRole", json::toStd(role.left(kReportShortMaxChars))},
                          {"lastReason", json::toStd(reason.left(kReportTextMaxChars))},
                          {"blockedByTeachers", FieldValue::arrayUnion(Json::array({json::toStd(ownUid)}))},
                          {"updatedAt", json::toStd(Clock::isoLocal(Clock::now()))}};
    co_await flag.set(flagFields, SetOptions::withMerge());
    const DocumentSnapshot snap = co_await flag.get();
    if (!snap.exists) co_return;
    const int count = snap.data.contains("blockedByTeachers") && snap.data["blockedByTeachers"].is_array()
                          ? static_cast<int>(snap.data["blockedByTeachers"].size())
                          : 0;
    if (count < kEscalationBlockCount || json::boolean(snap.data, "escalatedToReports")) co_return;
    const Json report{
        {"type", "auto_block_escalation"},
        {"targetKey", json::toStd(key)},
        {"targetName", json::toStd(name.left(kReportShortMaxChars))},
        {"targetRole", json::toStd(role.left(kReportShortMaxChars))},
        {"blockCount", count},
        {"reason", json::toStd((QString::fromUtf8("تصعيد تلقائي: تم حظر الحساب من ") + QString::number(count) +
                                QString::fromUtf8(" معلمين مختلفين (") + reason + QString::fromUtf8(")"))
                                   .left(kReportTextMaxChars))},
        {"status", "pending"},
        {"createdAt", json::toStd(Clock::isoLocal(Clock::now()))}};
    const CollectionReference reports = Cloud::documents().collection(QString::fromUtf8("reports"));
    co_await reports.add(report);
    const Json escalated{{"escalatedToReports", true}};
    co_await flag.update(escalated);
  } catch (const std::exception &e) {
    moderation::log(QString::fromUtf8("escalate"), QString::fromUtf8(e.what()));
  }
}
}  // namespace

QCoro::Task<bool> TeacherModerationService::blockUser(BlockRequest request) {
  const auto user = TeacherAuthService::currentUser();
  if (!user) co_return false;
  const CommunityUserRef &t = request.target;
  const QString ownName = moderation::signedInName();
  const QString ownKey = normalizeTeacherKey(ownName);
  const bool teacher = community_role::fromStored(t.role) == CommunityRole::teacher;
  QString targetKey;
  if (teacher) targetKey = normalizeTeacherKey(t.teacherKey.isEmpty() ? t.name : t.teacherKey);
  CommunityUserRef keyed = t;
  keyed.teacherKey = targetKey;
  const QString blockKey = !t.actorKey.isEmpty() ? t.actorKey : buildTargetKey(keyed);
  if (!t.uid.isEmpty() && t.uid == user->uid) co_return false;
  if (teacher && !targetKey.isEmpty() && targetKey == ownKey && t.uid.isEmpty()) co_return false;
  if (blockKey == QString::fromUtf8("uid_") + user->uid) co_return false;

  BlockedUserEntry entry;
  entry.blockedKey = blockKey;
  entry.blockedUid = t.uid.isEmpty() ? QString() : t.uid;
  entry.blockedDeviceId = t.deviceId.isEmpty() ? QString() : t.deviceId;
  entry.blockedTeacherKey = teacher && !targetKey.isEmpty() ? targetKey : QString();
  entry.blockedName = t.name.trimmed().isEmpty() ? QString::fromUtf8("مستخدم") : t.name.trimmed();
  entry.blockedRole = t.role;
  entry.reason = request.reason.trimmed().isEmpty() ? QString::fromUtf8("سلوك غير مناسب") : request.reason.trimmed();
  entry.teacherUid = user->uid;
  entry.teacherKey = ownKey;
  entry.teacherName = ownName;
  entry.createdAt = Clock::now();
  try {
    co_await moderation::blocks().doc(entry.docId()).set(entry.toMap());
  } catch (const std::exception &e) {
    moderation::log(QString::fromUtf8("blockUser"), QString::fromUtf8(e.what()));
    co_return false;
  }
  QList<BlockedUserEntry> list;
  list << entry;
  for (const BlockedUserEntry &e : myBlockedUsersNotifier().value())
    if (e.blockedKey != entry.blockedKey) list << e;
  applyMyBlocks(list);
  if (onUserBlocked()) {
    try {
      onUserBlocked()(entry);
    } catch (...) {
      // The shell's hook only tidies its own views; the block is stored and applied already.
      qCWarning(lcCommunity).noquote() << "BlockActions.blockedHook error:"
                                       << logging::describe(std::current_exception())
                                       << "(nothing shown; the block stands)";
    }
  }
  if (teacher && !targetKey.isEmpty()) runDetached(TeacherStatsService::setFollowState(false, targetKey));
  if (request.deleteEarlierComments) runDetached(deleteUsersPreviousComments(t, ownKey, user->uid));
  runDetached(recordAndEscalateBlockFlag(blockKey, entry.reason, entry.blockedName, entry.blockedRole, user->uid));
  co_return true;
}

QCoro::Task<bool> TeacherModerationService::unblockUser(QString blockedKey) {
  const auto user = TeacherAuthService::currentUser();
  if (!user) co_return false;
  try {
    const DocumentReference block =
        moderation::blocks().doc(sanitizeId(user->uid) + QString::fromUtf8("__") + sanitizeId(blockedKey));
    co_await block.remove();
  } catch (const std::exception &e) {
    moderation::log(QString::fromUtf8("unblockUser"), QString::fromUtf8(e.what()));
    co_return false;
  }
  QList<BlockedUserEntry> list;
  for (const BlockedUserEntry &e : myBlockedUsersNotifier().value())
    if (e.blockedKey != blockedKey) list << e;
  applyMyBlocks(list);
  co_return true;
}
