// Interaction notifications: written by the acting account for the teacher it acted on,
// addressed by the teacher's account and key, never to oneself and never across a block.
#include "community/moderation_state.h"
#include "community/teacher_key.h"
#include "community/teacher_moderation_service.h"
#include "platform/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/ecma_regex.h"

using community::normalizeTeacherKey;
using community::sanitizeId;

namespace {
CollectionReference notifications() { return Cloud::documents().collection(QString::fromUtf8("teacher_notifications")); }

QString squeezed(const QString &text, int limit) {
  static const QRegularExpression spaces = text::ecmaRegex(QString::fromUtf8("\\s+"));
  QString s = QString(text).replace(spaces, QString::fromUtf8(" ")).trimmed();
  return s.size() > limit ? s.left(limit) + QString::fromUtf8("...") : s;
}

QString quoted(const QString &s) { return QString::fromUtf8("\"") + s + QString::fromUtf8("\""); }

Json actorFields(const ActorIdentity &a) {
  return Json{{"actorKey", json::toStd(a.actorKey)},
              {"actorUid", a.actorUid.isEmpty() ? Json() : Json(json::toStd(a.actorUid))},
              {"actorDeviceId", json::toStd(a.actorDeviceId)},
              {"actorName", json::toStd(a.actorName)},
              {"actorRole", json::toStd(a.actorRole)}};
}

QStringList storedTexts(const Json &data, const char *key) {
  QStringList out;
  if (!data.contains(key) || !data[key].is_array()) return out;
  for (const Json &v : data[key]) out << json::asText(v);
  return out;
}
}  // namespace

QCoro::Task<> TeacherModerationService::notifyTeacherInteraction(InteractionNotice n) {
  try {
    const ActorIdentity actor = getCurrentActorIdentity();
    const QString k = normalizeTeacherKey(n.teacherKey.isEmpty() ? n.teacherName : n.teacherKey);
    if (!actor.actorUid.isEmpty() && !n.teacherUid.isEmpty() && actor.actorUid == n.teacherUid) co_return;
    if (actor.actorRole == QLatin1String("teacher") && !k.isEmpty() && actor.teacherKey == k && n.teacherUid.isEmpty()) co_return;
    if (co_await isMeBlockedByTeacher(k, n.teacherName, n.teacherUid)) co_return;
    CommunityUserRef teacher{n.teacherName, QString::fromUtf8("teacher"), n.teacherUid, {}, {}, k};
    if (isUserBlockedByMe(teacher)) co_return;
    Json recipients = Json::array();
    if (!n.teacherUid.isEmpty()) recipients.push_back(json::toStd(QString::fromUtf8("uid_") + n.teacherUid));
    if (!k.isEmpty()) recipients.push_back(json::toStd(QString::fromUtf8("key_") + k));
    if (recipients.empty()) co_return;
    const QString snippet = squeezed(n.postSnippet, 70);
    const QString now = Clock::isoLocal(Clock::now());
    const bool like = n.type == QLatin1String("like") || n.type == QLatin1String("profile_like");
    if (!like) {
      const QString text = squeezed(n.commentOrReviewText, 90);
      const bool testimonial = n.type == QLatin1String("testimonial");
      const QString title = (testimonial ? QString::fromUtf8("تقييم جديد من ") : QString::fromUtf8("تعليق جديد من ")) + actor.actorName;
      const QString body = !text.isEmpty()      ? quoted(text)
                           : !snippet.isEmpty() ? QString::fromUtf8("على: ") + quoted(snippet)
                                                : QString::fromUtf8("تفاعل جديد على صفحتك");
      Json doc{{"type", testimonial ? "testimonial" : "comment"},
               {"postId", json::toStd(n.postId)},
               {"teacherKey", json::toStd(k)},
               {"teacherName", json::toStd(n.teacherName)},
               {"recipientKeys", recipients},
               {"title", json::toStd(title)},
               {"body", json::toStd(body)}};
      doc.update(actorFields(actor));
      doc["isRead"] = false;
      doc["createdAt"] = json::toStd(now);
      doc["updatedAt"] = json::toStd(now);
      co_await notifications().add(doc);
      co_return;
    }
    const bool page = n.type == QLatin1String("profile_like");
    const QString id = page ? QString::fromUtf8("proflike_") + sanitizeId(!k.isEmpty() ? k : !n.teacherUid.isEmpty() ? n.teacherUid : n.postId)
                            : QString::fromUtf8("like_") + sanitizeId(n.postId);
    const DocumentReference ref = notifications().doc(id);
    Json stored = Json::object();
    try {
      stored = (co_await ref.get()).data;
    } catch (const CloudError &e) {
      // Nobody but the recipient may read a notification that is not a like document, and a
      // missing document is refused like one; either way there is nothing to merge with.
      if (e.code() != QLatin1String("permission-denied")) throw;
    }
    QStringList keys = storedTexts(stored, "likerKeys");
    if (keys.contains(actor.actorKey)) co_return;
    keys.prepend(actor.actorKey);
    QStringList names;
    for (const QString &name : storedTexts(stored, "likerNames"))
      if (!name.trimmed().isEmpty()) names << name;
    names.removeOne(actor.actorName);
    names.prepend(actor.actorName);
    const int count = static_cast<int>(keys.size());
    const QString ending = page ? QString::fromUtf8(" بصفحتك الشخصية") : QString::fromUtf8(" بمنشورك");
    QString title;
    if (count == 1) title = QString::fromUtf8("أُعجب ") + names[0] + ending;
    else if (count == 2 && names.size() >= 2) title = QString::fromUtf8("أُعجب ") + names[0] + QString::fromUtf8(" و") + names[1] + ending;
    else
      title = QString::fromUtf8("أُعجب ") + names[0] + QString::fromUtf8(" و") + QString::number(count - 1) +
              (page ? QString::fromUtf8(" آخرون بصفحتك") : QString::fromUtf8(" آخرون بمنشورك"));
    const QString body = page ? QString::fromUtf8("شكراً وتقديراً لمجهودك ومذكراتك في المكتبة — اضغط لفتح صفحتك")
                         : !snippet.isEmpty() ? quoted(snippet)
                                              : QString::fromUtf8("اضغط لفتح المنشور وعرض التفاعلات");
    Json doc{{"type", json::toStd(n.type)},
             {"postId", json::toStd(n.postId)},
             {"teacherKey", json::toStd(k)},
             {"teacherName", json::toStd(n.teacherName)},
             {"recipientKeys", recipients},
             {"title", json::toStd(title)},
             {"body", json::toStd(body)},
             {"likesCount", count},
             {"likerKeys", json::fromStringList(keys.mid(0, 100))},
             {"likerNames", json::fromStringList(names.mid(0, 6))}};
    doc.update(actorFields(actor));
    doc["isRead"] = false;
    const QString createdAt = json::string(stored, "createdAt");
    doc["createdAt"] = json::toStd(createdAt.isEmpty() ? now : createdAt);
    doc["updatedAt"] = json::toStd(now);
    co_await ref.set(doc, SetOptions::withMerge());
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
    }
  }
  try {
    const DocumentReference grouped = notifications().doc(QString::fromUtf8("like_") + sanitizeId(postId));
    co_await grouped.remove();
  } catch (const std::exception &) {
  }
  try {
    // Only the recipient lists notifications: the query names the account it is addressed to.
    const QString uid = getCurrentActorIdentity().actorUid;
    if (uid.isEmpty()) co_return;
    const Query ofPost = notifications()
                             .where(FieldPath::of({QString::fromUtf8("recipientKeys")}), WhereOp::arrayContains,
                                    Json(json::toStd(QString::fromUtf8("uid_") + uid)))
                             .where(FieldPath::of({QString::fromUtf8("postId")}), WhereOp::equal, Json(json::toStd(postId)))
                             .limit(30);
    const QuerySnapshot snap = co_await ofPost.get();
    for (const DocumentSnapshot &d : snap.docs) {
      const DocumentReference one = notifications().doc(d.id);
      co_await one.remove();
    }
  } catch (const std::exception &) {
  }
}
