#include "community/feed_local_state.h"

#include "community/community_access_rules.h"
#include "community/community_post.h"
#include "services/device_state_scope.h"

#include <QCoreApplication>
#include <QHash>

#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/cloud/cloud_app.h"
#include "community/community_log.h"
#include "platform/core/preference_aside.h"
#include "platform/core/preferences.h"
#include "community/community_preference_keys.h"
#include "platform/core/user_facing_error.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_submission_service.h"

namespace {
namespace keys = community_preferences;

const QString kFeedNotice = QString::fromUtf8(
    u8"تعذرت قراءة بعض ما يحفظه هذا الجهاز من مجتمع المعلمين (المحفوظات أو البلاغات أو المنشورات المفتوحة)؛ "
    u8"حُفظت نسخته جانباً كما هي ولم تُحذف.");

// A string list; what cannot be read of it is kept aside and its texts stay.
QStringList readList(const QString &key, const QString &reader) {
  return preference_aside::readTextList({key, reader, kFeedNotice});
}

// A JSON text of the given kind; anything else is kept aside and reads as empty.
std::optional<Json> readJson(const QString &key, const QString &reader, bool wantArray) {
  const preference_aside::Reader who{key, reader, kFeedNotice};
  const preference_aside::JsonText stored = preference_aside::readJsonText(who);
  if (!stored.value) return std::nullopt;
  if (wantArray ? !stored.value->is_array() : !stored.value->is_object()) {
    if (!stored.keptAside) preference_aside::keepAside(who, QString::fromUtf8("not the JSON kind it should be"));
    return std::nullopt;
  }
  return stored.value;
}

struct Loaded {
  bool saved = false, polls = false, feed = false, reports = false;
  // The account whose saved posts, votes and reports are in memory (empty: nobody signed in).
  QString savedAccount, pollsAccount, reportsAccount;
  bool followingAccount = false;
};
Loaded &loaded() {
  static Loaded l;
  return l;
}
QList<Json> &feedCache() {
  static QList<Json> posts;
  return posts;
}
QSet<QString> &reportedPosts() {
  static QSet<QString> s;
  return s;
}
QSet<QString> &reportedComments() {
  static QSet<QString> s;
  return s;
}

// Only what JSON holds stays as it is; anything else becomes text.
Json storable(const Json &value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = storable(it.value());
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json &v : value) out.push_back(storable(v));
    return out;
  }
  return value;
}

void writeFeedCache() {
  Json list = Json::array();
  for (const Json &p : feedCache()) list.push_back(p);
  keys::feedCache.set(json::dumpText(list));
}
}  // namespace

// ---- saved posts

Observable<QStringList> &SavedPostsService::savedIdsNotifier() {
  static Observable<QStringList> ids;
  return ids;
}

namespace {
void followAccountChanges();
}  // namespace

QCoro::Task<> SavedPostsService::init() {
  followAccountChanges();
  const QString account = DeviceStateScope::currentAccount();
  if (!loaded().saved || loaded().savedAccount != account) {
    loaded().saved = true;
    loaded().savedAccount = account;
    savedIdsNotifier().set(readList(keys::savedPostIds.storedKey(), QString::fromUtf8("SavedPostsService init")));
  }
  co_return;
}

QCoro::Task<bool> SavedPostsService::toggleSave(QString postId, Json post) {
  if (postId.isEmpty()) co_return false;
  co_await init();
  QStringList ids = savedIdsNotifier().value();
  const bool saving = !ids.contains(postId);
  Json saved = readJson(keys::savedPosts.storedKey(), QString::fromUtf8("SavedPostsService toggleSave"), false)
                   .value_or(Json::object());
  if (saving) {
    ids << postId;
    Json copy = post.is_object() ? post : Json::object();
    copy["docId"] = json::toStd(postId);
    saved[json::toStd(postId)] = storable(copy);
  } else {
    ids.removeAll(postId);
    saved.erase(json::toStd(postId));
  }
  keys::savedPostIds.set(ids);
  keys::savedPosts.set(json::dumpText(saved));
  savedIdsNotifier().set(ids);
  co_return saving;
}

QCoro::Task<QList<Json>> SavedPostsService::getSavedPosts() {
  const QStringList ids =
      readList(keys::savedPostIds.storedKey(), QString::fromUtf8("SavedPostsService getSavedPosts"));
  const Json saved = readJson(keys::savedPosts.storedKey(), QString::fromUtf8("SavedPostsService getSavedPosts"), false)
                         .value_or(Json::object());
  QList<Json> out;
  for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
    const std::string key = json::toStd(*it);
    if (saved.contains(key) && saved[key].is_object()) out << saved[key];
  }
  co_return out;
}

void SavedPostsService::resetForTesting() {
  loaded().saved = false;
  loaded().savedAccount.clear();
  savedIdsNotifier().set({});
}

// ---- polls

namespace {

// The votes of the current account as stored; nullopt when one is not a number.
std::optional<QMap<QString, int>> storedVotes() {
  const QString prefix = keys::pollVote.storedKey();
  QMap<QString, int> votes;
  for (const QString &key : Preferences::keys(prefix)) {
    const auto index = Preferences::getInt(key);
    if (!index) return std::nullopt;
    votes.insert(key.mid(prefix.size()), static_cast<int>(*index));
  }
  return votes;
}

void reloadReports();

// After a sign-in or sign-out the memory holds the other account's votes and reports: both
// are read again from that account's keys, so nothing is carried over.
void followAccountChanges() {
  DeviceStateScope::start();
  if (loaded().followingAccount) return;
  loaded().followingAccount = true;
  DeviceStateScope::accountNotifier().listen(QCoreApplication::instance(), [] {
    if (loaded().saved && loaded().savedAccount != DeviceStateScope::currentAccount())
      runDetached(SavedPostsService::init());
    runDetached(PasscodePostService::init());
    if (loaded().polls && loaded().pollsAccount != DeviceStateScope::currentAccount()) {
      loaded().polls = false;
      PollService::userVotesNotifier().set({});
      runDetached(PollService::init());
    }
    if (loaded().reports) reloadReports();
  });
}
}  // namespace

Observable<QMap<QString, int>> &PollService::userVotesNotifier() {
  static Observable<QMap<QString, int>> votes;
  return votes;
}

QCoro::Task<> PollService::init() {
  followAccountChanges();
  const QString account = DeviceStateScope::currentAccount();
  if (loaded().polls && loaded().pollsAccount == account) co_return;
  const auto votes = storedVotes();
  if (!votes) {
    // Another kind of value: the votes already shown stay (an account switch emptied them
    // before), and the next call tries again.
    loaded().polls = false;
    co_return;
  }
  userVotesNotifier().set(*votes);
  loaded().polls = true;
  loaded().pollsAccount = account;
}

namespace {
// The voter's record and the count change together, read from the stored poll, so a voter
// counts once and concurrent votes are not lost. A plain function: g++ 12 destroys a lambda
// temporary twice inside a co_await expression.
QCoro::Task<Json> voteTransaction(const DocumentReference &post, const DocumentReference &record, int optionIndex,
                                  Json voterUid) {
  std::function<QCoro::Task<Json>(Transaction &)> body = [post, record, optionIndex,
                                                          voterUid](Transaction &tx) -> QCoro::Task<Json> {
    const DocumentSnapshot mine = co_await tx.get(record);
    if (mine.exists) co_return Json(false);
    const DocumentSnapshot stored = co_await tx.get(post);
    const Json current = stored.data.contains("poll") ? stored.data["poll"] : Json();
    if (!current.is_object() || !current.contains("options") || !current["options"].is_array() ||
        optionIndex >= static_cast<int>(current["options"].size()))
      co_return Json(false);
    Json updated = Json::array();
    for (int i = 0; i < static_cast<int>(current["options"].size()); ++i) {
      const Json &o = current["options"][i];
      updated.push_back(Json{{"text", json::toStd(community_post::text(o, "text", QString::fromUtf8("")))},
                             {"votes", community_post::counter(o, "votes") + (i == optionIndex ? 1 : 0)}});
    }
    tx.set(
        record,
        Json{{"voterUid", voterUid}, {"option", optionIndex}, {"votedAt", json::toStd(Clock::isoLocal(Clock::now()))}});
    // The post names the record it counted: the store moves the counts only with a new one.
    tx.update(post, Json{{"poll.options", updated},
                         {"poll.totalVotes", FieldValue::increment(1)},
                         {"lastPollVoter", json::toStd(record.id())}});
    co_return Json(true);
  };
  return Cloud::documents().runTransaction(std::move(body));
}
}  // namespace

QCoro::Task<> PollService::castVote(QString postId, int optionIndex, Json poll) {
  co_await init();
  // A poll's counts show to every reader: a vote takes an account of the voter's own (e-mail or
  // Google) whose address is verified, as a fresh guest account or a made-up address costs
  // nothing and would let one person vote again and again. The voter reads why, and nothing is
  // recorded.
  const std::optional<CloudUser> signedIn = Cloud::auth().signedInUser();
  if (!signedIn) throw UserFacingError(QStringLiteral(u"سجّل الدخول بحسابك للتصويت في الاستطلاع."));
  if (!signedIn->emailVerified)
    throw UserFacingError(QStringLiteral(u"فعّل بريدك الإلكتروني أولاً ليُحتسب صوتك في الاستطلاع."));
  const CloudUser &account = *signedIn;
  QMap<QString, int> votes = userVotesNotifier().value();
  votes.insert(postId, optionIndex);
  userVotesNotifier().set(votes);
  keys::pollVote.set(postId, optionIndex);
  const qsizetype options =
      poll.is_object() && poll.contains("options") && poll["options"].is_array() ? poll["options"].size() : 0;
  if (optionIndex < 0 || optionIndex >= options) co_return;
  try {
    const DocumentReference post = Cloud::documents().collection(QLatin1String(community_post::collection)).doc(postId);
    const DocumentReference record = post.collection(QString::fromUtf8("poll_votes")).doc(account.uid);
    co_await voteTransaction(post, record, optionIndex, Json(json::toStd(account.uid)));
  } catch (const std::exception &e) {
    qCWarning(lcCommunity).noquote() << QString::fromUtf8("PollService castVote error: ") + QString::fromUtf8(e.what());
  }
}

void PollService::resetForTesting() {
  loaded().polls = false;
  loaded().pollsAccount.clear();
  userVotesNotifier().set({});
}

// ---- feed cache

const QList<Json> &FeedCacheService::cachedPosts() { return feedCache(); }

QCoro::Task<> FeedCacheService::init() {
  if (loaded().feed) co_return;
  loaded().feed = true;
  const auto parsed = readJson(keys::feedCache.storedKey(), QString::fromUtf8("FeedCacheService init"), true);
  if (!parsed) co_return;
  for (const Json &post : *parsed)
    if (post.is_object()) feedCache() << post;
}

void FeedCacheService::savePosts(const QList<Json> &posts) {
  QList<Json> kept;
  for (const Json &p : posts.mid(0, maxPosts))
    if (p.is_object()) kept << storable(p);
  feedCache() = kept;
  loaded().feed = true;
  writeFeedCache();
}

void FeedCacheService::upsertPost(const Json &post) {
  const QString id = community_post::text(post, "id");
  if (id.isEmpty()) return;
  QList<Json> list = feedCache();
  auto it = std::find_if(list.begin(), list.end(), [&](const Json &p) { return community_post::text(p, "id") == id; });
  if (it != list.end())
    *it = post;
  else
    list.prepend(post);
  savePosts(list);
}

void FeedCacheService::removePost(const QString &postId) {
  feedCache().removeIf([&](const Json &p) { return community_post::text(p, "id") == postId; });
  writeFeedCache();
}

void FeedCacheService::resetForTesting() {
  loaded().feed = false;
  feedCache().clear();
}

// ---- reports

namespace {
void reloadReports() {
  reportedPosts().clear();
  reportedComments().clear();
  loaded().reports = true;
  loaded().reportsAccount = DeviceStateScope::currentAccount();
  const QString reader = QString::fromUtf8("ReportService init");
  for (const QString &id : readList(keys::reportedPosts.storedKey(), reader)) reportedPosts().insert(id);
  for (const QString &id : readList(keys::reportedComments.storedKey(), reader)) reportedComments().insert(id);
}

// What a screen asks is answered for the account signed in now, even before the change of
// account has been heard.
void reportsOfCurrentAccount() {
  if (!loaded().reports || loaded().reportsAccount != DeviceStateScope::currentAccount()) reloadReports();
}
}  // namespace

bool ReportService::isPostReported(const QString &id) {
  reportsOfCurrentAccount();
  return reportedPosts().contains(id);
}
bool ReportService::isCommentReported(const QString &id) {
  reportsOfCurrentAccount();
  return reportedComments().contains(id);
}
const QSet<QString> &ReportService::reportedPostIds() {
  reportsOfCurrentAccount();
  return reportedPosts();
}
const QSet<QString> &ReportService::reportedCommentIds() {
  reportsOfCurrentAccount();
  return reportedComments();
}

QCoro::Task<> ReportService::init() {
  followAccountChanges();
  reportsOfCurrentAccount();
  co_return;
}

namespace {
// A report quotes at most what the rules take: a long post is cut, not refused.
QString longText(const QString &text) { return text.left(kReportTextMaxChars); }
QString shortText(const QString &text) { return text.left(kReportShortMaxChars); }

QCoro::Task<ReportOutcome> fileReport(Json report, QString id, QSet<QString> &hidden,
                                      const PreferenceKey<QStringList> &key, QString operation) {
  // Kept for the account that reported, even when another signs in while the report is on its way.
  const QString account = DeviceStateScope::currentAccount();
  const QString storedKey = key.storedKey();
  ReportOutcome outcome = ReportOutcome::sent;
  try {
    const CollectionReference reports = Cloud::documents().collection(QString::fromUtf8("reports"));
    co_await reports.add(report);
  } catch (const std::exception &e) {
    outcome = ReportOutcome::hiddenOnly;
    qCWarning(lcCommunity).noquote() << QString::fromUtf8("ReportService ") + operation +
                                            QString::fromUtf8(" error: ") + QString::fromUtf8(e.what());
  }
  if (loaded().reportsAccount == account) hidden.insert(id);
  QStringList stored = readList(storedKey, QString::fromUtf8("ReportService ") + operation);
  if (!stored.contains(id)) stored << id;
  Preferences::setStringList(storedKey, stored);
  co_return outcome;
}
}  // namespace

namespace {
// A report as the rules take it: its kind, what it points at (and the post of a comment), the
// author's name and the texts cut to their limits.
Json reportRecord(const char *type, const QString &targetId, const QString &postId, const QString &authorName,
                  const QString &snippet, const QString &reason, const QString &notes) {
  Json report{{"type", type}, {"targetId", json::toStd(targetId)}};
  if (!postId.isEmpty()) report["postId"] = json::toStd(postId);
  report["authorName"] = json::toStd(shortText(authorName));
  report["snippet"] = json::toStd(longText(snippet));
  report["reason"] = json::toStd(longText(reason));
  report["notes"] = json::toStd(longText(notes.trimmed()));
  report["createdAt"] = FieldValue::serverTimestamp();
  report["status"] = "pending";
  return report;
}
}  // namespace

QCoro::Task<ReportOutcome> ReportService::reportPost(const QString &postId, const QString &authorName,
                                                     const QString &snippet, const QString &reason,
                                                     const QString &notes) {
  reportsOfCurrentAccount();
  return fileReport(reportRecord("post", postId, {}, authorName, snippet, reason, notes), postId, reportedPosts(),
                    keys::reportedPosts, QString::fromUtf8("reportPost"));
}

QCoro::Task<ReportOutcome> ReportService::reportComment(const QString &commentId, const QString &postId,
                                                        const QString &authorName, const QString &snippet,
                                                        const QString &reason, const QString &notes) {
  reportsOfCurrentAccount();
  return fileReport(reportRecord("comment", commentId, postId, authorName, snippet, reason, notes), commentId,
                    reportedComments(), keys::reportedComments, QString::fromUtf8("reportComment"));
}

void ReportService::unhidePost(const QString &id) { reportedPosts().remove(id); }
void ReportService::unhideComment(const QString &id) { reportedComments().remove(id); }

void ReportService::resetForTesting() {
  loaded().reports = false;
  loaded().reportsAccount.clear();
  reportedPosts().clear();
  reportedComments().clear();
}

// ---- passcodes

Observable<QStringList> &PasscodePostService::unlockedPostIdsNotifier() {
  static Observable<QStringList> ids;
  return ids;
}

namespace {
// Post id -> key, as "unlocked_passcode_post_keys" holds them.
QHash<QString, QString> &unlockedKeys() {
  static QHash<QString, QString> keys;
  return keys;
}

void writeUnlocked(const QStringList &ids) {
  QStringList pairs;
  for (auto it = unlockedKeys().cbegin(); it != unlockedKeys().cend(); ++it)
    pairs << it.key() + QLatin1Char(':') + it.value();
  pairs.sort();
  keys::unlockedPostKeys.set(pairs);
  PasscodePostService::unlockedPostIdsNotifier().set(ids);
  keys::unlockedPosts.set(ids);
}
}  // namespace

QCoro::Task<> PasscodePostService::init() {
  followAccountChanges();
  const QString reader = QString::fromUtf8("PasscodePostService init");
  unlockedKeys().clear();
  for (const QString &pair : readList(keys::unlockedPostKeys.storedKey(), reader)) {
    // The key has no ':' of its own; an entry of any other form is skipped.
    const qsizetype colon = pair.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && colon + 1 < pair.size()) unlockedKeys().insert(pair.left(colon), pair.mid(colon + 1));
  }
  unlockedPostIdsNotifier().set(readList(keys::unlockedPosts.storedKey(), reader));
  co_return;
}

bool PasscodePostService::isUnlocked(const QString &postId) {
  return postId.isEmpty() || unlockedPostIdsNotifier().value().contains(postId);
}

bool PasscodePostService::verifyAndUnlock(const QString &postId, const QString &typed, const QString &stored) {
  if (!community_post::passcodeMatches(typed, stored)) return false;
  QStringList ids = unlockedPostIdsNotifier().value();
  if (!ids.contains(postId)) ids << postId;
  writeUnlocked(ids);
  return true;
}

QString PasscodePostService::unlockedKey(const QString &postId) { return unlockedKeys().value(postId); }

void PasscodePostService::rememberKey(const QString &postId, const QString &key) {
  if (postId.isEmpty() || key.isEmpty()) return;
  unlockedKeys().insert(postId, key);
  QStringList ids = unlockedPostIdsNotifier().value();
  if (!ids.contains(postId)) ids << postId;
  writeUnlocked(ids);
}

void PasscodePostService::forget(const QString &postId) {
  unlockedKeys().remove(postId);
  QStringList ids = unlockedPostIdsNotifier().value();
  ids.removeAll(postId);
  writeUnlocked(ids);
}

void PasscodePostService::resetForTesting() {
  unlockedKeys().clear();
  unlockedPostIdsNotifier().set({});
}
