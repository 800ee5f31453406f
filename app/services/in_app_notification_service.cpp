/*
 * Keeps one in-memory list of notifications for the signed-in account, merges cloud notices into
 * it and mirrors it to a stored preference. A listener on the single newest cloud notice wakes
 * onNewest, readKinds then fetches the recent notices of each kind, and onSnapshot turns them into
 * entries and alerts. Replies and followed posts enter through addNotification, which drops an id
 * already present. Changes to the list end in publishAndSave, and cloud writes come after it
 * without rolling anything back. The recipientUid hook has to be set before init, or the live
 * query waits for a later syncTeacherRealtimeListener call.
 */
#include "services/in_app_notification_service.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <algorithm>
#include <memory>

#include "platform/core/stored_number.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/query.h"
#include "platform/cloud/timestamp.h"
#include "platform/core/detached_task.h"
#include "platform/core/log.h"
#include "services/services_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "services/community_role.h"
#include "services/interaction_notice_title.h"
#include "services/like_notice_groups.h"
#include "services/services_preference_keys.h"
#include "services/device_state_scope.h"

namespace {

const QString kCollection = QStringLiteral("teacher_notifications");
constexpr int kSnippet = 60;
// Counts the posts looked at, not the notifications raised: a skipped post uses up one of the 30
// too.
constexpr int kFollowedPostsChecked = 30;

}  // namespace

// Named, not anonymous: coroutines below keep references to it in their frames.
namespace inboxstate_detail {
// Everything the inbox shares between its functions. stopListening clears the fields that belong
// to one live query, while entries, account and hooks outlive a change of listener.
struct InboxState {
  QList<InAppNotification> entries;
  bool loaded = false;
  QString account;  // whose inbox the entries are (empty: nobody signed in)
  // Holds RemoteNotice keys, so a gathered like group is known by its group key rather than by the
  // ids of its documents.
  QSet<QString> knownRemoteDocIds;
  // The like count last seen for each key. A key not present reads as 0, so a group's first like
  // already counts as a rise.
  QHash<QString, int> knownRemoteLikes;
  // Names the running live query as account, bar, recipient key, for example "abc|uid_abc". It is
  // empty while nothing is listened to, and readKinds compares it to notice that the account
  // changed.
  QString signature;
  // Set after the first batch is merged. Until then notices are stored without alerts, so that a
  // start does not announce the whole backlog.
  bool firstSnapshotDone = false;
  // The newest notice the live query last showed, and whether the kinds are being read.
  QString newestSeen;
  // At most one readKinds loop fetches at a time; a call made meanwhile only sets readAgain and
  // leaves the work to the running loop.
  bool reading = false;
  bool readAgain = false;
  ListenerRegistration subscription;
  std::unique_ptr<QObject> listenerContext;
  InboxHooks hooks;
};
}  // namespace inboxstate_detail
using inboxstate_detail::InboxState;

namespace {

// The same object for the whole run, even after resetForTesting, which assigns into it. That is
// why coroutines may hold a reference to it across a co_await, though an index into its entries
// can go stale there.
InboxState &inboxState() {
  static InboxState s;
  return s;
}

// The kinds that are gathered into groups and judged by their like count; other kinds are judged
// by whether their key was seen before.
bool isLikeType(const QString &type) { return type == QLatin1String("like") || type == QLatin1String("profile_like"); }

// Cuts by UTF-16 units: 60 stay whole, while 61 become the first 60 plus "...", 63 in all.
QString snippet(const QString &text) {
  return text.size() > kSnippet ? text.left(kSnippet) + QStringLiteral("...") : text;
}

QString field(const Json &map, const char *key) { return json::string(map, key); }

// Missing and null both give nullopt, so a caller's value_or covers the two alike: a notice whose
// type is null is handled as "comment".
std::optional<QString> optionalField(const Json &map, const char *key) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  return json::asText(*it);
}

// Without a hook nobody counts as blocked, so the inbox also works before the moderation rules are
// connected.
bool blocked(const Json &actor) {
  const auto &check = inboxState().hooks.isBlocked;
  return check && check(actor);
}

bool blocksMe(const Json &teacher) {
  const auto &check = inboxState().hooks.blocksMe;
  return check && check(teacher);
}

// The user's own post, found by the account first and by the user's own teacher keys for a
// post that names no account.
bool isOwnPost(const QString &authorUid, const QString &teacherKey) {
  const auto user = Cloud::auth().signedInUser();
  // Once both accounts are known they alone decide. The name keys are not consulted then, so
  // another teacher's post under the same name is not mistaken for the user's own.
  if (user && !authorUid.isEmpty()) return user->uid == authorUid;
  const auto &own = inboxState().hooks.ownTeacherKeys;
  return !teacherKey.isEmpty() && own && own().contains(teacherKey);
}

// A poll only when the post carries one: a post written without a poll stores it as null.
bool carriesPoll(const Json &post) {
  const auto it = post.find("poll");
  return it != post.end() && it->is_object();
}

// Without the hook, names are compared with white space collapsed and case ignored: "  A   B "
// becomes "a b".
QString nameKey(const QString &name) {
  const auto &rule = inboxState().hooks.teacherKey;
  return rule ? rule(name) : name.simplified().toLower();
}

// Drops from the end, so the entries must already be in newest-first order; otherwise recent ones
// could be lost.
void capEntries() {
  auto &entries = inboxState().entries;
  if (entries.size() > InAppNotificationService::maxEntries) entries.resize(InAppNotificationService::maxEntries);
}

// Newest first, and only as many as the inbox keeps (the oldest go, as they would on saving).
void sortAndNotify() {
  auto &entries = inboxState().entries;
  // Stable, so entries with equal times keep their order, and one just prepended stays ahead of an
  // older entry of the same time.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const InAppNotification &a, const InAppNotification &b) { return a.timestamp > b.timestamp; });
  capEntries();
  // Counted after the cap, so an unread entry that was just dropped does not linger in the badge.
  const int unread =
      static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto &e) { return !e.isRead; }));
  InAppNotificationService::unreadCountNotifier().set(unread);
  InAppNotificationService::notificationsNotifier().set(entries);
}

// The inbox is the signed-in account's own (nobody's under the device's key).
QString inboxKey() { return services_preferences::inbox.storedKey(); }

void save() {
  Json list = Json::array();
  const auto &entries = inboxState().entries;
  for (int i = 0; i < entries.size() && i < InAppNotificationService::maxEntries; ++i)
    list.push_back(entries[i].toJson());
  services_preferences::inbox.set(json::dumpText(list));
}

// The sort and cap come first, so the stored list has the same order and length as the published
// one. Entries may move or vanish here, so indexes taken earlier are no longer valid.
void publishAndSave() {
  sortAndNotify();
  save();
}

// Returns -1 when the id is absent. The position holds only until the list is next sorted, erased
// from or prepended to.
int indexOf(const QString &id) {
  const auto &entries = inboxState().entries;
  for (int i = 0; i < entries.size(); ++i)
    if (entries[i].id == id) return i;
  return -1;
}

// Cloud writes never hold up or undo the local change; a failure is dropped.
QCoro::Task<> quietly(QCoro::Task<> write) {
  try {
    co_await std::move(write);
  } catch (...) {
    // The local inbox already holds the change; the cloud catches up with the next write.
    qCWarning(lcServices).noquote() << QStringLiteral("InAppNotificationService cloud write error: ") +
                                           logging::describe(std::current_exception());
  }
}

// The id is taken by value because the call may run detached, after the caller's list of ids is
// gone.
QCoro::Task<> markRemoteRead(QString docId) {
  const Json fields{{"isRead", true}};
  co_await Cloud::documents().doc(kCollection + QLatin1Char('/') + docId).update(fields);
}

QCoro::Task<> removeRemote(QString docId) {
  co_await Cloud::documents().doc(kCollection + QLatin1Char('/') + docId).remove();
}

// Empties the list and records the account before reading, so a throw leaves an empty inbox that
// already belongs to the right account. init catches the throw and carries on.
void loadStored() {
  inboxState().entries.clear();
  inboxState().account = DeviceStateScope::currentAccount();
  const preference_aside::Reader reader{
      inboxKey(), QStringLiteral("InAppNotificationService"),
      QStringLiteral(u"تعذرت قراءة صندوق الإشعارات المحفوظ على هذا الجهاز؛ حُفظت نسخته جانباً كما هي ولم تُحذف.")};
  const preference_aside::JsonText stored = preference_aside::readJsonText(reader);
  if (!stored.value) {
    // The user's inbox is kept aside for a later look; this run starts with an empty one.
    if (stored.keptAside) throw std::runtime_error("the stored inbox is not JSON");
    // Nothing stored and nothing set aside is the ordinary first run, not an error.
    return;
  }
  if (!stored.value->is_array()) {
    // Valid JSON of another shape is set aside here unless the reader has done so already, so that
    // the next save does not overwrite the only copy.
    if (!stored.keptAside) preference_aside::keepAside(reader, QStringLiteral("not a list"));
    throw std::runtime_error("the stored inbox is not a JSON list");
  }
  // List items that are not objects are skipped one by one, so a single odd item does not cost the
  // rest of the inbox.
  for (const Json &item : *stored.value)
    if (item.is_object()) inboxState().entries << InAppNotification::fromJson(item);
  capEntries();
  // When the reader set a copy aside and still gave a list, the entries taken from it are written
  // back under the key.
  if (stored.keptAside) save();
}

// A notice's time: the store's own (new notices), or the text older ones carry.
std::optional<QDateTime> noticeTime(const Json &data) {
  // The first key that is present and not null decides. An update time therefore wins over the
  // creation time, and createdAt is read only when updatedAt is missing or null.
  for (const char *key : {"updatedAt", "createdAt"}) {
    const auto it = data.find(key);
    if (it == data.end() || it->is_null()) continue;
    if (const auto stamp = Timestamp::fromJson(*it)) return stamp->toDateTime();
    return notification_time::parse(json::asText(*it));
  }
  return std::nullopt;
}

// For ordering a snapshot only: an undated notice counts as the start of 2020 and so sorts behind
// newer ones. The entry built from it is dated with the current time instead.
QDateTime documentTime(const Json &data) {
  static const QDateTime fallback(QDate(2020, 1, 1), QTime(0, 0));
  return noticeTime(data).value_or(fallback);
}

// False when the stored entry already reads the same.
bool upsertRemote(InAppNotification next) {
  auto &entries = inboxState().entries;
  const int at = indexOf(next.id);
  if (at < 0) {
    entries.prepend(std::move(next));
  } else {
    const InAppNotification &stored = entries[at];
    // Only these four fields are compared. A notice that differs in nothing but its time or target
    // leaves the stored entry as it is and causes no save.
    if (stored.title == next.title && stored.body == next.body && stored.likesCount == next.likesCount &&
        stored.isRead == next.isRead)
      return false;
    // More likes make a read entry unread again: stored as read with 3 likes, a notice with 4
    // becomes unread, while one with 2 stays read. For other kinds a local read mark outlasts a
    // cloud copy that still says unread, as the cloud write may lag or have failed.
    if (isLikeType(next.type) && next.likesCount > stored.likesCount) {
      next.isRead = false;
    } else if (stored.isRead) {
      next.isRead = true;
    }
    entries[at] = std::move(next);
  }
  return true;
}

// data points into the snapshot or into the gathered groups and owns nothing, so both must outlive
// the list of these.
struct RemoteNotice {
  QString key;  // the entry's id after "tn_": the document's, or a like group's
  QStringList docIds;
  const Json *data;
};

// What the snapshot shows, newest first: each notice the user has not muted or blocked, the
// likes of one post or page gathered into one.
QList<RemoteNotice> shownNotices(const QuerySnapshot &snapshot, QList<like_notice_groups::Group> &groups) {
  // The groups go out through the parameter because the returned notices point at their contents.
  // The caller has to keep that list alive and unchanged while it walks the result.
  auto &s = inboxState();
  std::vector<const DocumentSnapshot *> docs;
  docs.reserve(snapshot.docs.size());
  for (const DocumentSnapshot &doc : snapshot.docs) docs.push_back(&doc);
  // readKinds joins the kinds end to end, so dates are in order only within a kind. Sorting
  // pointers merges them without copying the documents.
  std::stable_sort(docs.begin(), docs.end(),
                   [](const auto *a, const auto *b) { return documentTime(a->data) > documentTime(b->data); });
  QList<RemoteNotice> shown;
  QList<like_notice_groups::Stored> likes;
  for (const DocumentSnapshot *doc : docs) {
    const Json &data = doc->data;
    const QString type = optionalField(data, "type").value_or(QStringLiteral("comment"));
    // Checked again although readKinds skips muted kinds, since the switch can be flipped while
    // the reads are under way.
    if (s.hooks.isMuted && s.hooks.isMuted(type)) continue;
    const Json actor{{"name", json::toStd(field(data, "actorName"))},
                     {"role", json::toStd(field(data, "actorRole"))},
                     {"uid", json::toStd(field(data, "actorUid"))},
                     {"deviceId", json::toStd(field(data, "actorDeviceId"))},
                     {"key", json::toStd(field(data, "actorKey"))}};
    if (blocked(actor)) continue;
    if (isLikeType(type)) {
      likes.append({doc->id, &data});
      continue;
    }
    shown.append({doc->id, {doc->id}, &data});
  }
  groups = like_notice_groups::gather(likes);
  // Like groups follow all the other notices whatever their date; the final order comes from the
  // sort in publishAndSave.
  for (const like_notice_groups::Group &group : groups) shown.append({group.key, group.docIds, &group.notice});
  return shown;
}

// Merges one complete batch. Notices absent from it are not removed, because each read covers only
// the newest of a kind and older entries stay until the cap or the user drops them.
void onSnapshot(const QuerySnapshot &snapshot) {
  auto &s = inboxState();
  QList<like_notice_groups::Group> groups;
  bool changed = false;
  QList<std::pair<QString, ActivityAlert>> candidates;
  for (const RemoteNotice &notice : shownNotices(snapshot, groups)) {
    const Json &data = *notice.data;
    const QString type = optionalField(data, "type").value_or(QStringLiteral("comment"));
    InAppNotification entry;
    entry.id = QStringLiteral("tn_") + notice.key;
    // Worded here from the kind and the actor, never taken from what the writer stored.
    entry.title = interaction_notice::title(data);
    entry.body = interaction_notice::body(data);
    entry.type = type;
    entry.targetPostId = optionalField(data, "postId");
    entry.teacherName = optionalField(data, "teacherName");
    const auto likes = data.find("likesCount");
    // A like count that is missing or unreadable is taken as one like.
    entry.likesCount = likes != data.end() ? stored_number::wholePart(*likes, stored_number::count).value_or(1) : 1;
    entry.isRead = json::boolean(data, "isRead");
    entry.timestamp = noticeTime(data).value_or(Clock::now());
    // first() needs at least one document id. The remaining ids of a group are kept beside it, so
    // that marking read or deleting can reach each document behind the entry.
    entry.firestoreDocId = notice.docIds.first();
    entry.otherFirestoreDocIds = notice.docIds.mid(1);

    const bool known = s.knownRemoteDocIds.contains(notice.key);
    const int previousLikes = s.knownRemoteLikes.value(notice.key, 0);
    // The alert, the count and the id are copied out here because entry is moved away by the
    // upsert below.
    const ActivityAlert alert{notice.docIds.first(), entry.title,      entry.body, type,
                              entry.targetPostId,    entry.teacherName};
    const int likeCount = entry.likesCount;
    const QString entryId = entry.id;
    // The upsert stands on the left of || on purpose: the other way round, the first change would
    // short-circuit and leave the later notices unmerged.
    changed = upsertRemote(std::move(entry)) || changed;
    // Likes are fresh only when the count rose, so 2 to 3 alerts and 3 to 2 does not. Other kinds
    // are fresh the first time their key appears.
    const bool fresh = isLikeType(type) ? previousLikes < likeCount : !known;
    if (s.firstSnapshotDone && fresh) candidates.append({entryId, alert});
    s.knownRemoteDocIds.insert(notice.key);
    if (isLikeType(type)) s.knownRemoteLikes.insert(notice.key, likeCount);
  }
  s.firstSnapshotDone = true;
  if (!changed) return;
  // One sort, cap, publish and save for the whole snapshot; the alerts follow, so that what
  // they show is already in the inbox, and only for entries the cap kept and still unread.
  publishAndSave();
  if (!s.hooks.onActivityAlert) return;
  for (const auto &[entryId, alert] : candidates) {
    // Looked up again by id, because the sort moved the entries and the cap may have dropped this
    // one.
    const int at = indexOf(entryId);
    if (at >= 0 && !inboxState().entries[at].isRead) s.hooks.onActivityAlert(alert);
  }
}

// The account's notices from the store's own dates on (older notices carry their device's text
// date, which the store orders apart and a writer could set to any day), newest first.
Query addressedTo(const QString &key) {
  return Cloud::documents()
      .collection(kCollection)
      .where(QStringLiteral("recipientKeys"), WhereOp::arrayContains, Json(json::toStd(key)))
      .where(QStringLiteral("createdAt"), WhereOp::greaterThanOrEqual, Timestamp::fromMicros(0).toJson());
}

Query newestNotice(const QString &key) { return addressedTo(key).orderBy(QStringLiteral("createdAt"), true).limit(1); }

Query newestOfKind(const QString &key, const QString &type, int limit) {
  return addressedTo(key)
      .where(QStringLiteral("type"), WhereOp::equal, Json(json::toStd(type)))
      .orderBy(QStringLiteral("createdAt"), true)
      .limit(limit);
}

// The creation time is part of the mark, so a document written anew under the same id counts as
// moved, while a change to its read flag does not. "-" stands for no notices and differs from the
// cleared newestSeen, so an empty result also starts a first read.
QString newestSignature(const QuerySnapshot &snapshot) {
  if (snapshot.docs.empty()) return QStringLiteral("-");
  const DocumentSnapshot &doc = snapshot.docs.front();
  return doc.id + QLatin1Char('|') + QString::fromStdString(doc.data.value("createdAt", Json()).dump());
}

void onNewest(const QuerySnapshot &snapshot);

// The newest notices of each kind the user has not muted, read apart so that no kind pushes
// another out; again at once when the newest notice moved while they were read.
QCoro::Task<> readKinds(QString signature) {
  auto &s = inboxState();
  // The running loop sees readAgain at its end and reads once more, so several moves during one
  // read cost a single extra round.
  if (s.reading) {
    s.readAgain = true;
    co_return;
  }
  s.reading = true;
  // Takes everything after the first bar: "abc|uid_abc" gives "uid_abc", the key the documents are
  // addressed to.
  const QString key = signature.section(QLatin1Char('|'), 1);
  do {
    s.readAgain = false;
    QuerySnapshot all;
    bool failed = false;
    for (const auto &[type, limit] : InAppNotificationService::kindWindows()) {
      if (s.hooks.isMuted && s.hooks.isMuted(type)) continue;
      try {
        const QuerySnapshot part = co_await newestOfKind(key, type, limit).get();
        all.docs.insert(all.docs.end(), part.docs.begin(), part.docs.end());
      } catch (const std::exception &e) {
        // The other kinds are still tried, but the round is not merged. A partial first batch
        // would otherwise set firstSnapshotDone, and the missing kind would later alert as if it
        // were new.
        failed = true;
        qCWarning(lcServices).noquote() << QStringLiteral("[InAppNotificationService] teacher listener error: ") +
                                               QString::fromUtf8(e.what());
      }
      // Another account signed in (or nobody) meanwhile: its inbox is not this one.
      if (inboxState().signature != signature) {
        inboxState().reading = false;
        co_return;
      }
    }
    if (!failed) onSnapshot(all);
  } while (inboxState().readAgain);
  inboxState().reading = false;
}

void onNewest(const QuerySnapshot &snapshot) {
  auto &s = inboxState();
  const QString newest = newestSignature(snapshot);
  // The listener may report again without a newer notice, and then the reads for each kind are
  // spared.
  if (newest == s.newestSeen) return;
  s.newestSeen = newest;
  runDetached(readKinds(s.signature));
}

// Ends the query and forgets what it had shown, leaving the entries alone. Clearing the signature
// makes a read in progress give up, and clearing firstSnapshotDone keeps the next account's
// backlog silent.
void stopListening() {
  auto &s = inboxState();
  s.subscription.remove();
  s.subscription = {};
  s.listenerContext.reset();
  s.signature.clear();
  s.newestSeen.clear();
  s.readAgain = false;
  s.firstSnapshotDone = false;
  s.knownRemoteDocIds.clear();
  s.knownRemoteLikes.clear();
}

}  // namespace

Observable<QList<InAppNotification>> &InAppNotificationService::notificationsNotifier() {
  static Observable<QList<InAppNotification>> list;
  return list;
}

Observable<int> &InAppNotificationService::unreadCountNotifier() {
  static Observable<int> count{0};
  return count;
}

InboxHooks &InAppNotificationService::hooks() { return inboxState().hooks; }

// The names must equal the type stored in the documents, since each query filters on it, and a
// kind not listed here is not fetched. Together the windows give at most 60 documents, below the
// 80 entries the inbox holds.
const std::vector<std::pair<QString, int>> &InAppNotificationService::kindWindows() {
  static const std::vector<std::pair<QString, int>> windows = {{QStringLiteral("comment"), 20},
                                                               {QStringLiteral("testimonial"), 10},
                                                               {QStringLiteral("like"), 20},
                                                               {QStringLiteral("profile_like"), 10}};
  return windows;
}

// Cheap to call again: once the current account's inbox is loaded it returns early, without
// syncing the listener. The functions that add entries await it first, so that ids are compared
// with the stored ones.
QCoro::Task<> InAppNotificationService::init() {
  // Another account signed in since (or nobody): its own inbox is read instead.
  static const bool following = (DeviceStateScope::followAccount(QCoreApplication::instance(),
                                                                 [] {
                                                                   // Before the first load there is nothing to replace,
                                                                   // so an account change then is left to the first
                                                                   // init call.
                                                                   if (!inboxState().loaded) return;
                                                                   inboxState().loaded = false;
                                                                   runDetached(InAppNotificationService::init());
                                                                 }),
                                 true);
  Q_UNUSED(following);
  if (inboxState().loaded && inboxState().account == DeviceStateScope::currentAccount()) co_return;
  try {
    try {
      loadStored();
    } catch (...) {
      // An unreadable inbox has been set aside: the run goes on with an empty one.
      inboxState().loaded = true;
      sortAndNotify();
      throw;
    }
    sortAndNotify();
    inboxState().loaded = true;
  } catch (const std::exception &e) {
    qCWarning(lcServices).noquote() << QStringLiteral("InAppNotificationService init error: ") +
                                           QString::fromUtf8(e.what());
  }
  co_await syncTeacherRealtimeListener();
}

QCoro::Task<> InAppNotificationService::syncTeacherRealtimeListener() {
  auto &s = inboxState();
  const std::optional<QString> uid = s.hooks.recipientUid ? s.hooks.recipientUid() : std::nullopt;
  if (uid && !uid->isEmpty()) {
    // Addressed by the account alone: a display name can be taken by anybody, so it never
    // decides who reads a teacher's notifications.
    const QString key = QStringLiteral("uid_") + *uid;
    const QString signature = *uid + QLatin1Char('|') + key;
    // Calling again for the same account keeps the running query and its record of seen notices.
    if (signature == s.signature) co_return;
    // Has to come before the new signature is set, because it clears that field.
    stopListening();
    s.signature = signature;
    try {
      // Made anew for each subscription and destroyed by stopListening along with it.
      s.listenerContext = std::make_unique<QObject>();
      // The live list is the account's newest notice alone: one read when it moves, the mark's
      // when nothing does. When it moves, the newest notices of each kind are read apart.
      s.subscription = newestNotice(key).snapshots(s.listenerContext.get(), onNewest, [](const CloudError &error) {
        qCWarning(lcServices).noquote() << QStringLiteral("[InAppNotificationService] teacher listener error: ") +
                                               QString::fromUtf8(error.what());
      });
    } catch (const std::exception &e) {
      qCWarning(lcServices).noquote() << QStringLiteral("[InAppNotificationService] teacher listener error: ") +
                                             QString::fromUtf8(e.what());
    }
    co_return;
  }
  // No query was running, so the entries are neither filtered nor saved again.
  if (s.signature.isEmpty()) co_return;
  stopListening();
  // With no recipient left, entries that came from the cloud go, while replies and followed posts,
  // which carry no document id, stay.
  s.entries.erase(
      std::remove_if(s.entries.begin(), s.entries.end(), [](const auto &e) { return e.firestoreDocId.has_value(); }),
      s.entries.end());
  publishAndSave();
}

QCoro::Task<> InAppNotificationService::addNotification(LocalNotificationFields fields) {
  co_await init();
  // The first entry under an id wins. Feeding the same comments or posts again adds nothing and
  // does not turn a read entry unread.
  if (indexOf(fields.id) >= 0) co_return;
  InAppNotification entry;
  entry.id = fields.id;
  entry.title = fields.title;
  entry.body = fields.body;
  entry.type = fields.type;
  entry.timestamp = fields.timestamp.isValid() ? fields.timestamp : Clock::now();
  entry.targetPostId = fields.targetPostId;
  entry.teacherName = fields.teacherName;
  inboxState().entries.prepend(std::move(entry));
  publishAndSave();
}

QCoro::Task<> InAppNotificationService::checkNewReplies(QList<Json> comments, QString myName, QString postId,
                                                        QString postAuthorName) {
  if (myName.trimmed().isEmpty() || comments.isEmpty()) co_return;
  co_await init();
  for (const Json &comment : comments) {
    const QString id = field(comment, "id");
    const QString author = field(comment, "authorName");
    const Json actor{{"name", json::toStd(author)},
                     {"role", json::toStd(field(comment, "role"))},
                     {"uid", json::toStd(field(comment, "authorUid"))},
                     {"deviceId", json::toStd(field(comment, "authorDeviceId"))},
                     {"key", json::toStd(field(comment, "authorActorKey"))}};
    if (blocked(actor)) continue;
    // Keeps only replies addressed to the user by somebody else. The id is required because it
    // makes the entry's own id unique: comment c9 in post p1 becomes "reply_p1_c9".
    if (field(comment, "replyToAuthor").trimmed() != myName.trimmed() || author == myName || id.isEmpty()) continue;
    // Built as a named value first: temporaries inside a co_await expression do not live
    // long enough with this compiler.
    LocalNotificationFields reply{.id = QStringLiteral("reply_") + postId + QLatin1Char('_') + id,
                                  .title = QStringLiteral(u"رد جديد من ") + author,
                                  .body = QStringLiteral(u"في منشور أ/ ") + postAuthorName + QStringLiteral(": \"") +
                                          snippet(field(comment, "text")) + QLatin1Char('"'),
                                  .type = QStringLiteral("comment"),
                                  .timestamp = notification_time::parseOrNow(field(comment, "createdAt")),
                                  .targetPostId = postId,
                                  .teacherName = postAuthorName};
    co_await addNotification(std::move(reply));
  }
}

QCoro::Task<> InAppNotificationService::checkFollowedTeachersPosts(QSet<QString> followedKeys, QList<Json> posts) {
  if (followedKeys.isEmpty() || posts.isEmpty()) co_return;
  co_await init();
  for (int i = 0; i < posts.size() && i < kFollowedPostsChecked; ++i) {
    const Json &post = posts[i];
    const QString id = field(post, "id");
    const QString key = field(post, "teacherKey");
    const QString name = field(post, "teacherName");
    const QString authorUid = field(post, "authorUid");
    // The role is fixed as teacher because followed posts are taken as written by teachers. No
    // device id is passed, so the block rules have name, account and key to go by.
    const Json actor{
        {"name", json::toStd(name)}, {"role", "teacher"}, {"uid", json::toStd(authorUid)}, {"key", json::toStd(key)}};
    if (blocked(actor) || blocksMe(actor)) continue;
    if (!followedKeys.contains(key) || id.isEmpty() || isOwnPost(authorUid, key)) continue;
    const bool poll = carriesPoll(post);
    const QString text = field(post, "text");
    QString body;
    if (text.trimmed().isEmpty()) {
      // A post without text still needs a line to show: one wording for a poll, another for a note
      // or picture.
      body = poll ? QStringLiteral(u"استطلاع رأي جديد") : QStringLiteral(u"مذكرة أو صورة جديدة");
    } else {
      body = snippet(text);
    }
    LocalNotificationFields followed{.id = QStringLiteral("followed_post_") + id,
                                     .title = QStringLiteral(u"منشور جديد من أ/ ") + name,
                                     .body = body,
                                     .type = poll ? QStringLiteral("poll") : QStringLiteral("post"),
                                     .timestamp = notification_time::parseOrNow(field(post, "createdAt")),
                                     .targetPostId = id,
                                     .teacherName = name};
    co_await addNotification(std::move(followed));
  }
}

QCoro::Task<> InAppNotificationService::markAsRead(QString id) {
  const int at = indexOf(id);
  if (at < 0 || inboxState().entries[at].isRead) co_return;
  inboxState().entries[at].isRead = true;
  // Copied before publishing, since the sort and cap can shift or drop the entry that at points
  // to.
  const QStringList docIds = inboxState().entries[at].remoteDocIds();
  publishAndSave();
  // Written one after another, so the task ends when the last write has; quietly absorbs a
  // failure, and the remaining documents are still tried.
  for (const QString &docId : docIds) co_await quietly(markRemoteRead(docId));
}

QCoro::Task<> InAppNotificationService::markAllAsRead() {
  QStringList docIds;
  bool changed = false;
  for (InAppNotification &entry : inboxState().entries) {
    if (entry.isRead) continue;
    entry.isRead = true;
    changed = true;
    // Only entries that were unread add their documents, so nothing already read is written again.
    docIds << entry.remoteDocIds();
  }
  if (!changed) co_return;
  publishAndSave();
  for (const QString &docId : docIds) runDetached(quietly(markRemoteRead(docId)));
}

QCoro::Task<> InAppNotificationService::deleteNotification(QString id) {
  auto &s = inboxState();
  const int at = indexOf(id);
  const QStringList docIds = at >= 0 ? s.entries[at].remoteDocIds() : QStringList();
  s.entries.erase(std::remove_if(s.entries.begin(), s.entries.end(), [&](const auto &e) { return e.id == id; }),
                  s.entries.end());
  publishAndSave();
  // Local entries stop here. Their ids do not start with "tn_", so the cut below would not give a
  // meaningful key.
  if (docIds.isEmpty()) co_return;
  // Drops the three characters of "tn_": "tn_abc" gives "abc", the key used in the known sets.
  // Once forgotten there, a notice that returns under it is treated as new.
  const QString key = id.mid(3);
  s.knownRemoteDocIds.remove(key);
  s.knownRemoteLikes.remove(key);
  for (const QString &docId : docIds) runDetached(quietly(removeRemote(docId)));
}

QCoro::Task<> InAppNotificationService::clearAll() {
  auto &s = inboxState();
  QStringList docIds;
  // The document ids must be gathered before the entries holding them are cleared.
  for (const auto &entry : s.entries) docIds << entry.remoteDocIds();
  s.entries.clear();
  s.knownRemoteDocIds.clear();
  s.knownRemoteLikes.clear();
  publishAndSave();
  for (const QString &docId : docIds) runDetached(quietly(removeRemote(docId)));
  // Nothing is awaited above, so this statement is what makes the function a coroutine; the
  // deletions run on after it ends.
  co_return;
}

// Removes entries from this inbox only and deletes no cloud document. The isBlocked hook has to
// report the user as blocked by then, or the next read can bring the cloud notices back.
void InAppNotificationService::purgeBlockedUser(const QString &blockedName, const QString &blockedRole) {
  const QString blockedKey = nameKey(blockedName);
  auto &entries = inboxState().entries;
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const InAppNotification &e) {
                                 // Entries naming a teacher are matched by name key when a teacher
                                 // is blocked. In the other cases the title is searched, since it
                                 // carries the actor's name as text.
                                 if (community_role::fromStored(blockedRole) == CommunityRole::teacher &&
                                     e.teacherName && !e.teacherName->isEmpty())
                                   return nameKey(*e.teacherName) == blockedKey;
                                 return e.title.contains(blockedName);
                               }),
                entries.end());
  publishAndSave();
}

void InAppNotificationService::purgePostNotifications(const QString &postId) {
  auto &entries = inboxState().entries;
  // An entry without a target holds nullopt, which equals no post id, so it stays.
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const auto &e) { return e.targetPostId == postId; }),
                entries.end());
  publishAndSave();
}

void InAppNotificationService::resetForTesting() {
  // The listener is ended before the state is replaced. The hooks are wiped with the rest, so a
  // test has to set them again.
  stopListening();
  inboxState() = InboxState{};
  unreadCountNotifier().set(0);
  notificationsNotifier().set({});
}
