#include "community/teacher_moderation_service.h"

#include <QCoreApplication>

#include "community/moderation_state.h"
#include "community/teacher_key.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "community/community_log.h"
#include "community/community_preference_keys.h"
#include "services/user_role_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_submission_service.h"
#include "services/device_state_scope.h"
#include "services/community_role.h"

using community::normalizeTeacherKey;

namespace moderation {
State &state() {
  static State s;
  return s;
}
void log(const QString &operation, const QString &error) {
  qCWarning(lcCommunity).noquote() << QString::fromUtf8("[TeacherModerationService] ") + operation +
                                          QString::fromUtf8(" error: ") + error;
}
QString signedInName() {
  const auto &profile = TeacherAuthService::currentProfileNotifier().value();
  if (profile && !profile->claimedTeacherName.trimmed().isEmpty()) return profile->claimedTeacherName.trimmed();
  if (profile) return profile->displayName.trimmed();
  const auto user = TeacherAuthService::currentUser();
  if (user && !user->displayName.trimmed().isEmpty()) return user->displayName.trimmed();
  return QString::fromUtf8("معلم");
}
CollectionReference blocks() { return Cloud::documents().collection(QString::fromUtf8("teacher_blocks")); }
}  // namespace moderation

using moderation::State;
using moderation::state;

Observable<QList<BlockedUserEntry>> &TeacherModerationService::myBlockedUsersNotifier() {
  static Observable<QList<BlockedUserEntry>> v;
  return v;
}
Observable<QSet<QString>> &TeacherModerationService::myBlockedKeysNotifier() {
  static Observable<QSet<QString>> v;
  return v;
}
Observable<QSet<QString>> &TeacherModerationService::blockedByTeacherUidsNotifier() {
  static Observable<QSet<QString>> v;
  return v;
}
Observable<QSet<QString>> &TeacherModerationService::blockedByTeacherKeysNotifier() {
  static Observable<QSet<QString>> v;
  return v;
}
Observable<bool> &TeacherModerationService::muteLikeNotificationsNotifier() {
  static Observable<bool> v{false};
  return v;
}
Observable<bool> &TeacherModerationService::muteCommentNotificationsNotifier() {
  static Observable<bool> v{false};
  return v;
}
Observable<bool> &TeacherModerationService::muteTestimonialNotificationsNotifier() {
  static Observable<bool> v{false};
  return v;
}
std::function<void(const BlockedUserEntry &)> &TeacherModerationService::onUserBlocked() {
  static std::function<void(const BlockedUserEntry &)> slot;
  return slot;
}
std::function<void(const QString &)> &TeacherModerationService::onPostNotificationsCleanup() {
  static std::function<void(const QString &)> slot;
  return slot;
}

ActorIdentity TeacherModerationService::getCurrentActorIdentity() {
  ActorIdentity actor;
  actor.actorDeviceId = TeacherSubmissionService::getDeviceId();
  const auto user = TeacherAuthService::currentUser();
  if (!user) {
    // Without a teacher signed in the user is a student: the app has no parent role any more.
    actor.actorRole = community_role::toStored(CommunityRole::student);
    actor.actorName = community_preferences::studentName.get().trimmed();
    if (actor.actorName.isEmpty()) actor.actorName = QString::fromUtf8("طالب بالمكتبة");
    actor.actorKey = QString::fromUtf8("dev_") + actor.actorDeviceId;
    return actor;
  }
  actor.actorName = moderation::signedInName();
  actor.teacherKey = normalizeTeacherKey(actor.actorName);
  actor.actorUid = user->uid;
  actor.actorKey = QString::fromUtf8("uid_") + user->uid;
  actor.actorRole = community_role::toStored(CommunityRole::teacher);
  return actor;
}

QString TeacherModerationService::buildTargetKey(const CommunityUserRef &t) {
  if (!t.uid.trimmed().isEmpty()) return QString::fromUtf8("uid_") + t.uid.trimmed();
  if (!t.deviceId.trimmed().isEmpty()) return QString::fromUtf8("dev_") + t.deviceId.trimmed();
  const bool teacher = community_role::fromStored(t.role) == CommunityRole::teacher;
  if (teacher && !t.teacherKey.trimmed().isEmpty())
    return QString::fromUtf8("tkey_") + normalizeTeacherKey(t.teacherKey);
  if (teacher && !t.name.trimmed().isEmpty()) return QString::fromUtf8("tkey_") + normalizeTeacherKey(t.name);
  QString n = normalizeTeacherKey(t.name);
  if (n.isEmpty()) n = QString::fromUtf8("user");
  return QString::fromUtf8("name_") + t.role + QString::fromUtf8("_") + n;
}

void TeacherModerationService::applyMyBlocks(const QList<BlockedUserEntry> &entries) {
  QSet<QString> keys;
  for (const BlockedUserEntry &e : entries) {
    if (!e.blockedKey.isEmpty()) keys << e.blockedKey;
    if (!e.blockedUid.isEmpty()) keys << QString::fromUtf8("uid_") + e.blockedUid;
    if (!e.blockedDeviceId.isEmpty()) keys << QString::fromUtf8("dev_") + e.blockedDeviceId;
    if (!e.blockedTeacherKey.isEmpty()) keys << QString::fromUtf8("tkey_") + e.blockedTeacherKey;
    const QString n = normalizeTeacherKey(e.blockedName);
    if (!n.isEmpty()) keys << QString::fromUtf8("name_") + e.blockedRole + QString::fromUtf8("_") + n;
  }
  myBlockedUsersNotifier().set(entries);
  myBlockedKeysNotifier().set(keys);
  Json list = Json::array();
  for (const BlockedUserEntry &e : entries) list.push_back(e.toMap());
  community_preferences::myBlocks.set(json::dumpText(list));
}

bool TeacherModerationService::isUserBlockedByMe(const CommunityUserRef &u) {
  const QSet<QString> &keys = myBlockedKeysNotifier().value();
  if (keys.isEmpty()) return false;
  if (!u.actorKey.isEmpty() && keys.contains(u.actorKey)) return true;
  if (!u.uid.isEmpty() && keys.contains(QString::fromUtf8("uid_") + u.uid)) return true;
  if (!u.deviceId.isEmpty() && keys.contains(QString::fromUtf8("dev_") + u.deviceId)) return true;
  if (!u.teacherKey.isEmpty() && keys.contains(QString::fromUtf8("tkey_") + normalizeTeacherKey(u.teacherKey)))
    return true;
  if (u.name.trimmed().isEmpty()) return false;
  const QString n = normalizeTeacherKey(u.name);
  if ((u.role.isEmpty() || community_role::fromStored(u.role) == CommunityRole::teacher) &&
      keys.contains(QString::fromUtf8("tkey_") + n))
    return true;
  // Names count only for users seen without any id.
  if (!u.uid.isEmpty() || !u.deviceId.isEmpty()) return false;
  if (!u.role.isEmpty() && keys.contains(QString::fromUtf8("name_") + u.role + QString::fromUtf8("_") + n)) return true;
  return keys.contains(QString::fromUtf8("name_student_") + n) || keys.contains(QString::fromUtf8("name_parent_") + n);
}

bool TeacherModerationService::isMeBlockedByTeacherSync(const QString &teacherKey, const QString &teacherName,
                                                        const QString &teacherUid) {
  const auto user = TeacherAuthService::currentUser();
  if (user && !teacherUid.isEmpty() && teacherUid == user->uid) return false;
  if (!teacherUid.isEmpty() && blockedByTeacherUidsNotifier().value().contains(teacherUid)) return true;
  const QSet<QString> &keys = blockedByTeacherKeysNotifier().value();
  if (!teacherKey.isEmpty() && keys.contains(normalizeTeacherKey(teacherKey))) return true;
  return !teacherName.isEmpty() && keys.contains(normalizeTeacherKey(teacherName));
}

QCoro::Task<bool> TeacherModerationService::isMeBlockedByTeacher(QString teacherKey, QString teacherName,
                                                                 QString teacherUid) {
  const auto user = TeacherAuthService::currentUser();
  if (user && !teacherUid.isEmpty() && teacherUid == user->uid) co_return false;
  if (isMeBlockedByTeacherSync(teacherKey, teacherName, teacherUid)) co_return true;
  if (teacherUid.isEmpty()) co_return false;
  for (const QString &key : getCurrentActorIdentity().allCandidateKeys()) {
    const QString id = community::sanitizeId(teacherUid) + QString::fromUtf8("__") + community::sanitizeId(key);
    std::optional<QString> failure;
    try {
      if ((co_await moderation::blocks().doc(id).get()).exists) co_return true;
    } catch (const std::exception &e) {
      // A block is read only by the account it names: a key this account cannot show to be its
      // own (a device's) is refused, and the next key is asked. Unknown counts as not blocked,
      // as a missing block does; the next interaction asks again.
      if (!CloudError::isRefusal(e)) failure = QString::fromUtf8(e.what());
    }
    if (failure) {
      moderation::log(QString::fromUtf8("isMeBlockedByTeacher"), *failure);
      break;
    }
  }
  co_return false;
}

namespace {
void loadCaches() {
  auto &t = TeacherModerationService::muteLikeNotificationsNotifier();
  t.set(community_preferences::muteLikes.get());
  TeacherModerationService::muteCommentNotificationsNotifier().set(community_preferences::muteComments.get());
  TeacherModerationService::muteTestimonialNotificationsNotifier().set(community_preferences::muteTestimonials.get());
  const QString mine = community_preferences::myBlocks.get();
  if (!mine.isEmpty()) {
    const auto parsed = json::parse(mine);
    if (!parsed || !parsed->is_array()) {
      moderation::log(QString::fromUtf8("init cache"), QString::fromUtf8("the cached blocks are not a list"));
    } else {
      QList<BlockedUserEntry> entries;
      for (const Json &item : *parsed)
        if (item.is_object()) entries << BlockedUserEntry::fromMap(item);
      TeacherModerationService::applyMyBlocks(entries);
    }
  }
  const QString by = community_preferences::blockedBy.get();
  if (!by.isEmpty()) {
    const auto parsed = json::parse(by);
    if (!parsed || !parsed->is_object()) {
      moderation::log(QString::fromUtf8("init cache"), QString::fromUtf8("the cached blocked-by lists are unreadable"));
      return;
    }
    auto toSet = [](const QStringList &list) { return QSet<QString>(list.begin(), list.end()); };
    TeacherModerationService::blockedByTeacherUidsNotifier().set(toSet(json::stringList(*parsed, "uids")));
    TeacherModerationService::blockedByTeacherKeysNotifier().set(toSet(json::stringList(*parsed, "keys")));
  }
}

void onMyBlocks(const QuerySnapshot &snap) {
  QList<BlockedUserEntry> entries;
  for (const DocumentSnapshot &doc : snap.docs) entries << BlockedUserEntry::fromMap(doc.data);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const BlockedUserEntry &a, const BlockedUserEntry &b) { return a.createdAt > b.createdAt; });
  TeacherModerationService::applyMyBlocks(entries);
}

void onBlockedBy(const QuerySnapshot &snap, const QString &ownUid) {
  QSet<QString> uids, keys;
  for (const DocumentSnapshot &doc : snap.docs) {
    const QString teacherUid = json::string(doc.data, "teacherUid");
    if (!ownUid.isEmpty() && teacherUid == ownUid) continue;
    if (!teacherUid.isEmpty()) uids << teacherUid;
    const QString key = json::string(doc.data, "teacherKey");
    if (!key.isEmpty()) keys << key;
    const QString name = normalizeTeacherKey(json::string(doc.data, "teacherName"));
    if (!name.isEmpty()) keys << name;
  }
  TeacherModerationService::blockedByTeacherUidsNotifier().set(uids);
  TeacherModerationService::blockedByTeacherKeysNotifier().set(keys);
  Json cache{{"uids", json::fromStringList(QStringList(uids.begin(), uids.end()))},
             {"keys", json::fromStringList(QStringList(keys.begin(), keys.end()))}};
  community_preferences::blockedBy.set(json::dumpText(cache));
}
}  // namespace

QCoro::Task<> TeacherModerationService::init() {
  State &s = state();
  if (!s.started) {
    s.started = true;
    loadCaches();
    QObject *app = QCoreApplication::instance();
    // The switches and the cached blocks are the signed-in account's own: read again for the next.
    TeacherAuthService::currentProfileNotifier().listen(app, [] {
      loadCaches();
      runDetached(refreshListeners());
    });
    UserRoleService::currentRoleNotifier().listen(app, [] { runDetached(refreshListeners()); });
  }
  co_await refreshListeners();
}

QCoro::Task<> TeacherModerationService::refreshListeners() {
  State &s = state();
  try {
    const ActorIdentity actor = getCurrentActorIdentity();
    if (!actor.actorUid.isEmpty() && actor.actorUid != s.myBlocksUid) {
      s.myBlocks.remove();
      s.myBlocksUid = actor.actorUid;
      s.myBlocks = moderation::blocks()
                       .where("teacherUid", WhereOp::equal, json::toStd(actor.actorUid))
                       .snapshots(QCoreApplication::instance(), onMyBlocks, [](const CloudError &e) {
                         moderation::log(QString::fromUtf8("myBlocks"), e.message());
                       });
    } else if (actor.actorUid.isEmpty()) {
      s.myBlocks.remove();
      s.myBlocksUid.clear();
      myBlockedUsersNotifier().set({});
      myBlockedKeysNotifier().set({});
    }
    // The blocks that name this account by its own key: the store lists no others (a device's
    // key proves nothing about who asks), so an actor without an account has none to list.
    const QString ownKey = actor.actorUid.isEmpty() ? QString() : QString::fromUtf8("uid_") + actor.actorUid;
    if (ownKey.isEmpty()) {
      s.blockedBy.remove();
      s.blockedByKeys.clear();
    } else if (ownKey != s.blockedByKeys) {
      s.blockedBy.remove();
      s.blockedByKeys = ownKey;
      const QString ownUid = actor.actorUid;
      s.blockedBy =
          moderation::blocks()
              .where("blockedKey", WhereOp::equal, json::toStd(ownKey))
              .snapshots(
                  QCoreApplication::instance(), [ownUid](const QuerySnapshot &snap) { onBlockedBy(snap, ownUid); },
                  [](const CloudError &e) { moderation::log(QString::fromUtf8("blockedBy"), e.message()); });
    }
  } catch (const std::exception &e) {
    moderation::log(QString::fromUtf8("refreshListeners"), QString::fromUtf8(e.what()));
  }
  co_return;
}

namespace {
QCoro::Task<> storeMute(Observable<bool> &value, const PreferenceKey<bool> &key, bool muted) {
  value.set(muted);
  key.set(muted);
  co_return;
}
}  // namespace

QCoro::Task<> TeacherModerationService::setMuteLikeNotifications(bool muted) {
  return storeMute(muteLikeNotificationsNotifier(), community_preferences::muteLikes, muted);
}
QCoro::Task<> TeacherModerationService::setMuteCommentNotifications(bool muted) {
  return storeMute(muteCommentNotificationsNotifier(), community_preferences::muteComments, muted);
}
QCoro::Task<> TeacherModerationService::setMuteTestimonialNotifications(bool muted) {
  return storeMute(muteTestimonialNotificationsNotifier(), community_preferences::muteTestimonials, muted);
}

void TeacherModerationService::resetForTesting() {
  State &s = state();
  s.myBlocks.remove();
  s.blockedBy.remove();
  s = State{};
  myBlockedUsersNotifier().set({});
  myBlockedKeysNotifier().set({});
  blockedByTeacherUidsNotifier().set({});
  blockedByTeacherKeysNotifier().set({});
  muteLikeNotificationsNotifier().set(false);
  muteCommentNotificationsNotifier().set(false);
  muteTestimonialNotificationsNotifier().set(false);
  onUserBlocked() = {};
  onPostNotificationsCleanup() = {};
}
