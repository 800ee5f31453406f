// Interaction notifications: written by the acting account for the teacher it acted on,
// addressed by the teacher's account and key, never to oneself and never across a block.
#include "community/moderation_state.h"
#include "community/teacher_key.h"
#include "community/teacher_moderation_service.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/ecma_regex.h"
#include "community/community_log.h"
#include "platform/core/log.h"
#include "services/community_role.h"
#include "teacher_accounts/teacher_document.h"

using community::normalizeTeacherKey;
using community::sanitizeId;

namespace {
CollectionReference notifications() {
  return Cloud::documents().collection(QString::fromUtf8("teacher_notifications"));
}

QString squeezed(const QString &text, int limit) {
  static const QRegularExpression spaces = text::ecmaRegex(QString::fromUtf8("\\s+"));
  QString s = QString(text).replace(spaces, QString::fromUtf8(" ")).trimmed();
  return s.size() > limit ? s.left(limit) + QString::fromUtf8("...") : s;
}

QString quoted(const QString &s) { return QString::fromUtf8("\"") + s + QString::fromUtf8("\""); }

// Who acted, as the store checks it: the name and role are those of the actor's own profile as
// stored (what the recipient reads in the title the inbox words), left out for an account
// without a teacher profile.
Json actorFields(const ActorIdentity &a, const std::optional<QString> &profileName) {
  Json fields{{"actorKey", json::toStd(a.actorKey)},
              {"actorUid", a.actorUid.isEmpty() ? Json() : Json(json::toStd(a.actorUid))},
              {"actorDeviceId", json::toStd(a.actorDeviceId)}};
  if (profileName) {
    fields["actorName"] = json::toStd(*profileName);
    fields["actorRole"] = json::toStd(community_role::toStored(CommunityRole::teacher));
  }
  return fields;
}

// The name the actor's stored profile shows (its claimed name, else its display name), exactly as
// stored; none without a profile or a name.
QCoro::Task<std::optional<QString>> storedProfileName(QString uid) {
  const DocumentSnapshot profile = co_await teacherDocument(uid).get();
  if (!profile.exists) co_return std::nullopt;
  for (const char *field : {"claimedTeacherName", "displayName"}) {
    const QString name = json::string(profile.data, field);
    if (!name.trimmed().isEmpty()) co_return name;
  }
  co_return std::nullopt;
}

// A like notice as its liker writes it, once. Outside the coroutine: g++ 12 miscompiles braced
// initialisers inside them.
Json likeNotice(const InteractionNotice &n, const Json &actor, const QString &k, const Json &recipients,
                const QString &postId, const QString &snippet, const QString &actorKey, const QString &now) {
  const bool page = n.type == QLatin1String("profile_like");
  const QString body = page ? QString::fromUtf8("شكراً وتقديراً لمجهودك ومذكراتك في المكتبة — اضغط لفتح صفحتك")
                       : !snippet.isEmpty() ? quoted(snippet)
                                            : QString::fromUtf8("اضغط لفتح المنشور وعرض التفاعلات");
  Json doc{{"type", json::toStd(n.type)},
           {"postId", json::toStd(postId)},
           {"teacherKey", json::toStd(k)},
           {"teacherName", json::toStd(n.teacherName)},
           {"recipientKeys", recipients},
           {"body", json::toStd(body)},
           {"likesCount", 1},
           {"likerKeys", json::fromStringList(QStringList{actorKey})}};
  doc.update(actor);
  doc["isRead"] = false;
  doc["createdAt"] = json::toStd(now);
  doc["updatedAt"] = json::toStd(now);
  return doc;
}
}  // namespace

QCoro::Task<> TeacherModerationService::notifyTeacherInteraction(InteractionNotice n) {
  try {
    const ActorIdentity actor = getCurrentActorIdentity();
    // Notices are written by a signed-in account only, so a recipient knows who acted.
    if (actor.actorUid.isEmpty()) co_return;
    const QString k = normalizeTeacherKey(n.teacherKey.isEmpty() ? n.teacherName : n.teacherKey);
    if (!actor.actorUid.isEmpty() && !n.teacherUid.isEmpty() && actor.actorUid == n.teacherUid) co_return;
    if (community_role::fromStored(actor.actorRole) == CommunityRole::teacher && !k.isEmpty() &&
        actor.teacherKey == k && n.teacherUid.isEmpty())
      co_return;
    if (co_await isMeBlockedByTeacher(k, n.teacherName, n.teacherUid)) co_return;
    CommunityUserRef teacher{n.teacherName, community_role::toStored(CommunityRole::teacher), n.teacherUid, {}, {}, k};
    if (isUserBlockedByMe(teacher)) co_return;
    Json recipients = Json::array();
    if (!n.teacherUid.isEmpty()) recipients.push_back(json::toStd(QString::fromUtf8("uid_") + n.teacherUid));
    if (!k.isEmpty()) recipients.push_back(json::toStd(QString::fromUtf8("key_") + k));
    if (recipients.empty()) co_return;
    const QString snippet = squeezed(n.postSnippet, 70);
    const QString now = Clock::isoLocal(Clock::now());
    const std::optional<QString> profileName = co_await storedProfileName(actor.actorUid);
    const Json actorNamed = actorFields(actor, profileName);
    const bool like = n.type == QLatin1String("like") || n.type == QLatin1String("profile_like");
    if (!like) {
      const QString text = squeezed(n.commentOrReviewText, 90);
      const bool testimonial = n.type == QLatin1String("testimonial");
      const QString body = !text.isEmpty()      ? quoted(text)
                           : !snippet.isEmpty() ? QString::fromUtf8("على: ") + quoted(snippet)
                                                : QString::fromUtf8("تفاعل جديد على صفحتك");
      Json doc{{"type", testimonial ? "testimonial" : "comment"},
               {"postId", json::toStd(n.postId)},
               {"teacherKey", json::toStd(k)},
               {"teacherName", json::toStd(n.teacherName)},
               {"recipientKeys", recipients},
               {"body", json::toStd(body)}};
      doc.update(actorNamed);
      doc["isRead"] = false;
      doc["createdAt"] = json::toStd(now);
      doc["updatedAt"] = json::toStd(now);
      if (testimonial) {
        // Under the testimonial's own id (one per writer and page): the store takes one notice.
        co_await notifications()
            .doc(QString::fromUtf8("testimonial_uid_") + actor.actorUid + QString::fromUtf8("__") + k)
            .set(doc);
        co_return;
      }
      // A comment notice tells of one stored comment of its writer, under an id made of the
      // comment's: the store takes one notice per comment, and none without a comment.
      const QString commentId = sanitizeId(n.commentId);
      if (commentId.isEmpty()) co_return;
      doc["commentId"] = json::toStd(commentId);
      const DocumentReference told = notifications().doc(QString::fromUtf8("comment_") + commentId);
      co_await told.set(doc);
      co_return;
    }
    // One like notice per liker and post (or page), written once in the liker's name: its id
    // joins the post and the account, so nobody else writes, reads or rewrites it, and the same
    // account liking again adds nothing (the store refuses a second one).
    const bool page = n.type == QLatin1String("profile_like");
    const QString postId = sanitizeId(n.postId);
    if (postId.isEmpty()) co_return;
    const QString id = (page ? QString::fromUtf8("proflike_") : QString::fromUtf8("like_")) + postId +
                       QString::fromUtf8("__") + actor.actorUid;
    const Json doc = likeNotice(n, actorNamed, k, recipients, postId, snippet, actor.actorKey, now);
    const DocumentReference ref = notifications().doc(id);
    co_await ref.set(doc);
  } catch (const std::exception &e) {
    moderation::log(QString::fromUtf8("notifyTeacherInteraction"), QString::fromUtf8(e.what()));
  }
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
