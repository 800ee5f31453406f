// Interaction notifications: written by the acting account for the teacher it acted on, each
// with the act it tells of, addressed by the teacher's account and key, never to oneself and
// never across a block.
#include "community/community_access_rules.h"
#include "community/moderation_state.h"
#include "community/teacher_key.h"
#include "community/teacher_moderation_service.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_ids.h"
#include "platform/cloud/field_value.h"
#include "platform/cloud/write_batch.h"
#include "community/writer_identity.h"
#include "platform/core/ecma_regex.h"
#include "community/community_log.h"
#include "platform/core/log.h"
#include "services/community_role.h"

using community::normalizeTeacherKey;
using community::sanitizeId;

namespace {
CollectionReference notifications() {
  return Cloud::documents().collection(QString::fromUtf8("teacher_notifications"));
}

bool isLike(const QString &type) { return type == QLatin1String("like") || type == QLatin1String("profile_like"); }

// Who acts, as the store checks it: the name and role are those of the writer's own stored
// profile (its teacher profile's shown name, its claimed mark beside a verified claimed name,
// or its student profile's name), left out for an account with neither.
struct StoredActor {
  QString name;
  QString role;  // "teacher", "student"; empty: unnamed
  bool claimed = false;
};

QCoro::Task<StoredActor> storedActor(QString uid) {
  const WriterIdentity teacher = co_await writer_identity::of(uid, true);
  if (teacher.teacher && !teacher.name.isEmpty())
    co_return StoredActor{teacher.name, community_role::toStored(CommunityRole::teacher), teacher.claimed};
  const WriterIdentity student = co_await writer_identity::of(uid, false);
  co_return StoredActor{student.name, community_role::toStored(CommunityRole::student), false};
}

Json actorFields(const QString &uid, const QString &deviceId, const StoredActor &actor) {
  Json fields{{"actorKey", json::toStd(QString::fromUtf8("uid_") + uid)},
              {"actorUid", json::toStd(uid)},
              {"actorDeviceId", json::toStd(deviceId)},
              {"actorRole", json::toStd(actor.role)}};
  if (!actor.name.isEmpty()) fields["actorName"] = json::toStd(actor.name);
  if (actor.claimed) fields["actorNameClaimed"] = true;
  return fields;
}

// The notice as its writer stores it: the act's own text as stored, dated by the store.
// Outside the coroutine: g++ 12 miscompiles braced initialisers inside them.
Json noticeFields(const InteractionNotice &n, const QString &type, const QString &k, const QString &recipientUid,
                  const Json &recipients, const Json &actor) {
  Json doc{{"type", json::toStd(type)},    {"postId", json::toStd(n.postId)},
           {"teacherKey", json::toStd(k)}, {"teacherName", json::toStd(n.teacherName)},
           {"recipientKeys", recipients},  {"recipientUid", json::toStd(recipientUid)}};
  doc.update(actor);
  doc["isRead"] = false;
  doc["createdAt"] = FieldValue::serverTimestamp();
  doc["updatedAt"] = FieldValue::serverTimestamp();
  return doc;
}

// The writer's mark of its notices to this reader of this kind, stepped with the notice it goes
// with: a new window, one more in the window, or none when the window is full (the notice is
// then not written).
std::optional<Json> markStep(const DocumentSnapshot &mark, const QString &noticeId) {
  const auto since =
      mark.exists && mark.data.contains("since") ? Timestamp::fromJson(mark.data["since"]) : std::nullopt;
  const qint64 count = mark.exists ? json::integer(mark.data, "count") : 0;
  const bool windowOver =
      !since || since->microsSinceEpoch() + kNoticeWindowSeconds * 1000000 <= Timestamp::now().microsSinceEpoch();
  if (!mark.exists || windowOver)
    return Json{{"count", 1}, {"since", FieldValue::serverTimestamp()}, {"lastNotice", json::toStd(noticeId)}};
  if (count >= kNoticesPerWindow) return std::nullopt;
  return Json{{"count", count + 1}, {"since", mark.data["since"]}, {"lastNotice", json::toStd(noticeId)}};
}

// The stored text of the act a notice tells of, and for a like the post's like count.
struct Act {
  bool found = false;
  QString text;
  qint64 likes = 0;
};

QCoro::Task<Act> storedAct(InteractionNotice n, QString type, QString uid, QString k) {
  Act act;
  if (type == QLatin1String("comment")) {
    const DocumentSnapshot comment =
        co_await Cloud::documents()
            .doc(QString::fromUtf8("teachers_posts/") + n.postId + QString::fromUtf8("/comments/") + n.commentId)
            .get();
    act.found = comment.exists && json::string(comment.data, "authorUid") == uid;
    act.text = json::string(comment.data, "text");
  } else if (type == QLatin1String("testimonial")) {
    const DocumentSnapshot testimonial =
        co_await Cloud::documents()
            .doc(QString::fromUtf8("teachers_testimonials/uid_") + uid + QString::fromUtf8("__") + k)
            .get();
    act.found = testimonial.exists;
    act.text = json::string(testimonial.data, "message");
  } else if (type == QLatin1String("like")) {
    const DocumentSnapshot post =
        co_await Cloud::documents().doc(QString::fromUtf8("teachers_posts/") + n.postId).get();
    act.found = post.exists;
    act.text = json::string(post.data, "text");
    act.likes = json::integer(post.data, "likes");
  } else {
    act.found = true;
  }
  co_return act;
}

QString noticeIdOf(const QString &type, const InteractionNotice &n, const QString &uid, const QString &k) {
  if (type == QLatin1String("comment")) return QString::fromUtf8("comment_") + n.commentId;
  if (type == QLatin1String("testimonial"))
    return QString::fromUtf8("testimonial_uid_") + uid + QString::fromUtf8("__") + k;
  if (type == QLatin1String("like")) return QString::fromUtf8("like_") + n.postId + QString::fromUtf8("__") + uid;
  return QString::fromUtf8("proflike_profile_") + k + QString::fromUtf8("__") + uid;
}
}  // namespace

QCoro::Task<> TeacherModerationService::notifyTeacherInteraction(InteractionNotice n) {
  try {
    const QString type =
        n.type == QLatin1String("testimonial") || isLike(n.type) ? n.type : QString::fromUtf8("comment");
    // The act and its notice are its writer's: a student not signed in comments in a guest's
    // anonymous account, which tells of its comment too; likes and testimonials took a signed-up
    // account already.
    std::optional<CloudUser> user =
        type == QLatin1String("comment") ? Cloud::auth().currentUser() : Cloud::auth().signedInUser();
    if (!user && type == QLatin1String("comment")) user = co_await Cloud::auth().accountForWriting();
    if (!user) co_return;
    const QString uid = user->uid;
    const ActorIdentity identity = getCurrentActorIdentity();
    const QString k = normalizeTeacherKey(n.teacherKey.isEmpty() ? n.teacherName : n.teacherKey);
    // The reader is the account that owns the post or page; no notice to oneself.
    if (n.teacherUid.isEmpty() || n.teacherUid == uid) co_return;
    if (co_await isMeBlockedByTeacher(k, n.teacherName, n.teacherUid)) co_return;
    CommunityUserRef teacher{n.teacherName, community_role::toStored(CommunityRole::teacher), n.teacherUid, {}, {}, k};
    if (isUserBlockedByMe(teacher)) co_return;
    Json recipients = Json::array({json::toStd(QString::fromUtf8("uid_") + n.teacherUid)});
    if (!k.isEmpty()) recipients.push_back(json::toStd(QString::fromUtf8("key_") + k));
    n.postId = sanitizeId(n.postId);
    n.commentId = sanitizeId(n.commentId);
    const QString id = noticeIdOf(type, n, uid, k);
    if (n.postId.isEmpty() || !cloud_ids::idProblem(id).isEmpty() ||
        (type == QLatin1String("comment") && n.commentId.isEmpty()))
      co_return;
    const Act act = co_await storedAct(n, type, uid, k);
    if (!act.found) co_return;
    const StoredActor actor = co_await storedActor(uid);
    Json doc = noticeFields(n, type, k, n.teacherUid, recipients, actorFields(uid, identity.actorDeviceId, actor));
    if (type == QLatin1String("comment")) doc["commentId"] = json::toStd(n.commentId);
    if (!act.text.isEmpty() && type != QLatin1String("profile_like")) doc["text"] = json::toStd(act.text);
    if (isLike(type)) {
      doc["likesCount"] = type == QLatin1String("like") ? std::max<qint64>(1, act.likes) : 1;
      doc["likerKeys"] = json::fromStringList(QStringList{QString::fromUtf8("uid_") + uid});
    }
    const DocumentReference notice = notifications().doc(id);
    WriteBatch batch = Cloud::documents().batch();
    batch.set(notice, doc);
    // Comments and likes, which one writer can make many of, take a step of the writer's mark
    // for this reader and kind; past the window's few, the act stays and its notice is left out.
    if (type == QLatin1String("comment") || type == QLatin1String("like")) {
      const DocumentReference mark = Cloud::documents().doc(noticeMarkPath(uid, n.teacherUid, type));
      const DocumentSnapshot stored = co_await mark.get();
      const std::optional<Json> step = markStep(stored, id);
      if (!step) {
        qCDebug(lcCommunity).noquote()
            << "InteractionNotifications: the writer's window of notices to this reader is full";
        co_return;
      }
      batch.set(mark, *step);
    }
    co_await batch.commit();
  } catch (const std::exception &e) {
    moderation::log(QString::fromUtf8("notifyTeacherInteraction"), QString::fromUtf8(e.what()));
  }
}

QString TeacherModerationService::noticeMarkPath(const QString &writerUid, const QString &readerUid,
                                                 const QString &type) {
  return QString::fromUtf8("notice_marks/") + writerUid + QString::fromUtf8("__") + readerUid +
         QString::fromUtf8("__") + type;
}

QCoro::Task<> TeacherModerationService::cleanupPostNotifications(QString postId) {
  if (postId.trimmed().isEmpty()) co_return;
  if (onPostNotificationsCleanup()) {
    try {
      onPostNotificationsCleanup()(postId);
    } catch (...) {
      // The shell's hook only tidies its own inbox; the cloud clean-up below goes on.
      qCWarning(lcCommunity).noquote() << "InteractionNotifications.cleanupHook error:"
                                       << logging::describe(std::current_exception())
                                       << "(nothing shown; the clean-up goes on)";
    }
  }
  try {
    // The one notice an older version kept for all the likes of a post; the likers' own notices
    // are among those the query below finds.
    const DocumentReference grouped = notifications().doc(QString::fromUtf8("like_") + sanitizeId(postId));
    co_await grouped.remove();
  } catch (const std::exception &e) {
    // A notification left behind points to a post that is gone, which the inbox shows as such.
    moderation::log(QString::fromUtf8("cleanupPostNotifications"), QString::fromUtf8(e.what()));
  }
  try {
    // Only the recipient lists notifications: the query names the account it is addressed to.
    const QString uid = getCurrentActorIdentity().actorUid;
    if (uid.isEmpty()) co_return;
    const Query ofPost =
        notifications()
            .where(FieldPath::of({QString::fromUtf8("recipientKeys")}), WhereOp::arrayContains,
                   Json(json::toStd(QString::fromUtf8("uid_") + uid)))
            .where(FieldPath::of({QString::fromUtf8("postId")}), WhereOp::equal, Json(json::toStd(postId)))
            .limit(30);
    const QuerySnapshot snap = co_await ofPost.get();
    for (const DocumentSnapshot &d : snap.docs) {
      const DocumentReference one = notifications().doc(d.id);
      co_await one.remove();
    }
  } catch (const std::exception &e) {
    moderation::log(QString::fromUtf8("cleanupPostNotifications"), QString::fromUtf8(e.what()));
  }
}
