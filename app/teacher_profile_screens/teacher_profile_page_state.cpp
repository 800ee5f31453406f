/*
 * Loads and keeps what one teacher's page shows and tells the screens by signal when a part of it
 * changes. start() launches the loads without waiting for one another, and each ends with the
 * signal of its own concern. The counters have several sources, the cached or stored copy, the
 * live listener and the viewer's own taps, which meet in stats_; after a decrease a hold time
 * decides whose number stands. Follow and like pass their checks, change the page and then call
 * the service, while a pin changes the wall first and is taken back when the write throws.
 */
#include "teacher_profile_screens/teacher_profile_page_state.h"

#include "community/community_post.h"
#include "community/feed_local_state.h"
#include "community/teacher_moderation_service.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clock.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "teacher_profile_screens/teacher_profile_screens_log.h"
#include "platform/ui/snack_bar.h"
#include "services_ui/verified_voice.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_stats_service.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile/teacher_page_rules.h"
#include "teacher_profile/teacher_testimonial.h"

namespace {
const char *kPosts = "teachers_posts";

// Outside the coroutines: g++ 12 miscompiles braced initialisers inside them.
Json pinUpdate(bool pin) { return Json{{"isPinned", pin}}; }

// A starting point for a page whose counters have not arrived yet: showToggled passes 0 for the
// counter it is about to set and 0 or 1 for the other.
TeacherStats counters(qint64 followers, qint64 likes) {
  TeacherStats s;
  s.followers = followers;
  s.likes = likes;
  return s;
}

// The post id is made from the page key, so key "abc" gives "profile_abc" and a like of the page
// fits the same notice as a like of a post.
InteractionNotice profileLikeNotice(const QString &teacherUid, const QString &key, const QString &name) {
  InteractionNotice n;
  n.teacherUid = teacherUid;
  n.postId = QStringLiteral("profile_") + key;
  n.teacherKey = key;
  n.teacherName = name;
  n.type = QStringLiteral("profile_like");
  return n;
}
// The closure holds its own copy of the notice, so it can still be called when the page is gone,
// and the sending is detached, so its caller does not wait for it.
std::function<void()> noticeTeller(const InteractionNotice &notice) {
  return [notice] { runDetached(TeacherModerationService::notifyTeacherInteraction(notice)); };
}
}  // namespace

// The key is made from the cleaned name, so pageName_ has to be set first. Neither changes
// afterwards, and the loads and counters here go by them.
TeacherProfilePageState::TeacherProfilePageState(TeacherProfilePageInputs inputs, QObject *parent)
    : QObject(parent), inputs_(std::move(inputs)) {
  pageName_ = teacher_page_rules::pageName(inputs_.teacherName);
  pageKey_ = TeachersService::teacherKey(pageName_);
  selectedTab_ = teacher_page_rules::clampTab(inputs_.initialTab);
}

// The listener's callbacks capture this, so the subscription must not outlive the state.
TeacherProfilePageState::~TeacherProfilePageState() { statsSubscription_.remove(); }

// Changes the local copy alone; the next loadTeacherProfile replaces it with the status it
// fetches.
void TeacherProfilePageState::markClaimPending() {
  claimStatus_ = QStringLiteral("pending");
  emit profileChanged();
}

void TeacherProfilePageState::setPostLikes(const QString &postId, int likes) {
  for (CommunityPost &p : teacherPosts_)
    if (p.id == postId) p.likes = likes;
}

// A second call returns at once, as it would add the listeners and run the loads twice.
void TeacherProfilePageState::start() {
  if (started_) return;
  started_ = true;
  runDetached(SavedPostsService::init());
  runDetached(PollService::init());
  runDetached(TeacherModerationService::init());
  // Ownership and the two block answers are worked out at each read and not stored, so passing the
  // signal on is enough to bring them up to date.
  TeacherAuthService::currentProfileNotifier().listen(this, [this] { emit profileChanged(); });
  TeacherModerationService::myBlockedKeysNotifier().listen(this, [this] { emit profileChanged(); });
  TeacherModerationService::blockedByTeacherKeysNotifier().listen(this, [this] { emit profileChanged(); });
  // Read before loadFollowAndLikeState starts, because that one asks for the stored counters only
  // when it finds stats_ empty.
  stats_ = TeacherStatsService::getCached(pageKey_);
  runDetached(loadFollowAndLikeState());
  startStatsListener();
  runDetached(loadTeacherProfile());
  runDetached(loadTestimonials());
  runDetached(loadTeacherPosts());
}

// Gives an empty uid when nobody is signed in.
QString TeacherProfilePageState::signedInUid() const {
  const auto user = TeacherAuthService::currentUser();
  return user ? user->uid : QString();
}

bool TeacherProfilePageState::isSelfAccount() const {
  return teacher_page_rules::isSelfAccount(teacherProfile_, signedInUid());
}

bool TeacherProfilePageState::isOwner() const { return teacher_page_rules::isOwner(teacherProfile_, signedInUid()); }

bool TeacherProfilePageState::canManageOwnPage() const {
  return teacher_page_rules::canManage(teacherProfile_, signedInUid(), previewAsVisitor_);
}

bool TeacherProfilePageState::isVerifiedPage() const {
  return teacher_page_rules::isVerifiedPage(teacherProfile_, pageName_);
}

std::optional<TeacherProfile> TeacherProfilePageState::shownProfile() const {
  // On the own page the signed-in record is the fresher copy (it carries the owner's own
  // edits at once); another account only ever sees the page's public profile.
  if (isSelfAccount()) {
    const auto &mine = TeacherAuthService::currentProfileNotifier().value();
    // The uids must match as well, so that the record of one account is not shown on the page of
    // another; without a match the page's own profile is returned.
    if (mine && mine->uid == teacherProfile_->uid) return mine;
  }
  return teacherProfile_;
}

std::optional<double> TeacherProfilePageState::averageRating() const {
  return teacher_testimonial::averageRating(testimonials_);
}

// The own page answers no without a look at the block list. For others the uid is empty until the
// profile has loaded, and name and key go along so that there is something to match by before
// that.
bool TeacherProfilePageState::blockedByMe() const {
  if (isSelfAccount()) return false;
  const auto shown = shownProfile();
  return TeacherModerationService::isUserBlockedByMe(CommunityUserRef{
      pageName_, community_role::toStored(CommunityRole::teacher), shown ? shown->uid : QString(), {}, {}, pageKey_});
}

bool TeacherProfilePageState::blockingMe() const {
  if (isSelfAccount()) return false;
  const auto shown = shownProfile();
  return TeacherModerationService::isMeBlockedByTeacherSync(pageKey_, pageName_, shown ? shown->uid : QString());
}

// The value is clamped before the comparison, so a tab out of range that lands on the current one
// causes no redraw.
void TeacherProfilePageState::setSelectedTab(int tab) {
  const int clamped = teacher_page_rules::clampTab(tab);
  if (clamped == selectedTab_) return;
  selectedTab_ = clamped;
  emit viewChanged();
}

void TeacherProfilePageState::setSelectedGrade(const QString &gradeId) {
  if (gradeId == selectedGradeId_) return;
  selectedGradeId_ = gradeId;
  emit viewChanged();
}

void TeacherProfilePageState::setPreviewAsVisitor(bool on) {
  if (on == previewAsVisitor_) return;
  previewAsVisitor_ = on;
  emit viewChanged();
}

QCoro::Task<> TeacherProfilePageState::loadTeacherProfile() {
  QPointer<TeacherProfilePageState> self(this);
  const auto &mine = TeacherAuthService::currentProfileNotifier().value();
  std::optional<TeacherProfile> found;
  // The local record is used without a lookup only when three uids agree: the one the page was
  // opened for, the one in the notifier and the one signed in. In other cases the name decides.
  if (!inputs_.accountUid.isEmpty() && mine && mine->uid == inputs_.accountUid && signedInUid() == inputs_.accountUid)
    found = mine;
  else
    found = co_await TeacherAuthService::fetchTeacherByName(pageName_);
  if (!self) co_return;
  if (!found) {
    const auto user = TeacherAuthService::currentUser();
    // Account and record are read afresh here, since either may have changed while the lookup was
    // waiting.
    found = teacher_page_rules::ownProfileFallback(pageKey_, TeacherAuthService::currentProfileNotifier().value(),
                                                   user ? user->uid : QString());
  }
  const std::optional<QString> claim = co_await TeacherAuthService::checkClaimStatus(pageName_);
  if (!self) co_return;
  // Profile and claim are stored together after both waits, so one signal covers them and no
  // screen sees the new profile beside the old claim.
  teacherProfile_ = found;
  claimStatus_ = claim;
  isLoadingProfile_ = false;
  emit profileChanged();
}

QCoro::Task<> TeacherProfilePageState::loadTeacherPosts() {
  QPointer<TeacherProfilePageState> self(this);
  isLoadingPosts_ = true;
  emit wallChanged();
  QList<CommunityPost> loaded;
  bool failed = false;
  try {
    // The query asks for no order and takes at most wallLimit documents, 40 of them; sortWall then
    // orders what came back.
    const QuerySnapshot snap = co_await Cloud::documents()
                                   .collection(QLatin1String(kPosts))
                                   .where("teacherKey", WhereOp::equal, Json(json::toStd(pageKey_)))
                                   .limit(wallLimit)
                                   .get();
    for (const DocumentSnapshot &doc : snap.docs) loaded.append(CommunityPost::fromJson(doc.data, doc.id));
  } catch (const std::exception &e) {
    // The handler touches no member, because the state may be gone by now and is checked only
    // below.
    qCWarning(lcTeacherProfileScreens).noquote()
        << QStringLiteral("TeacherProfilePageState loadPosts error: ") + QString::fromUtf8(e.what());
    // A flag instead of an early return, so that a failed load also reaches the end, where the
    // loading mark is cleared and the wall redrawn.
    failed = true;
  }
  if (!self) co_return;
  // A failed load keeps what the wall showed; a successful one replaces it, also with an empty
  // list (after the last post was deleted).
  if (!failed) {
    teacher_page_rules::sortWall(loaded);
    teacherPosts_ = loaded;
  }
  isLoadingPosts_ = false;
  emit wallChanged();
}

QCoro::Task<> TeacherProfilePageState::loadTestimonials() {
  QPointer<TeacherProfilePageState> self(this);
  isLoadingTestimonials_ = true;
  emit testimonialsChanged();
  // No value means that the load failed, while an empty list means that there are no testimonials.
  const std::optional<QList<TeacherTestimonial>> loaded = co_await TeacherTestimonialStore::load(pageKey_);
  if (!self) co_return;
  // As on the wall: a failed load keeps the list, a reload after the last deletion empties it.
  if (loaded) testimonials_ = *loaded;
  isLoadingTestimonials_ = false;
  emit testimonialsChanged();
}

QCoro::Task<> TeacherProfilePageState::loadFollowAndLikeState() {
  QPointer<TeacherProfilePageState> self(this);
  // Decided before the first wait: with cached counters at hand the stored ones are not fetched at
  // all.
  const bool needStored = !stats_.has_value();
  const bool following = co_await TeacherStatsService::isFollowingLocal(pageKey_);
  if (!self) co_return;
  const bool liked = co_await TeacherStatsService::isLikedLocal(pageKey_);
  if (!self) co_return;
  std::optional<TeacherStats> stored;
  if (needStored) {
    stored = co_await TeacherStatsService::getCachedOrStored(pageKey_);
    if (!self) co_return;
  }
  isFollowing_ = following;
  isLiked_ = liked;
  // The live listener or a tap may have filled stats_ during the waits; that value is newer, so
  // the stored one is dropped.
  if (!stats_ && stored) stats_ = stored;
  emit countersChanged();
}

// Removes the earlier subscription and timer first, so that a restart leaves one of each. The
// counters become ready through whichever comes first: a value, an error, the timer or the
// viewer's own tap.
void TeacherProfilePageState::startStatsListener() {
  statsSubscription_.remove();
  delete readinessTimer_;
  readinessTimer_ = new QTimer(this);
  readinessTimer_->setSingleShot(true);
  connect(readinessTimer_, &QTimer::timeout, this, [this] {
    // Whoever comes later finds the flag set and sends no further signal.
    if (statsReady_) return;
    statsReady_ = true;
    emit countersChanged();
  });
  readinessTimer_->start(Clock::scaled(statsReadyAfterMs));
  statsSubscription_ = TeacherStatsService::watchStats(
      pageKey_, this, [this](const TeacherStats &value) { onStatsValue(value); },
      [this](const QString &) {
        if (statsReady_) return;
        statsReady_ = true;
        emit countersChanged();
      });
}

// No time set means no hold, and the hold is over at the very moment it names, as the comparison
// is strict.
bool TeacherProfilePageState::holding(const std::optional<QDateTime> &until) const {
  return until && Clock::now() < *until;
}

// Each counter is held on its own. With base 10 followers and 5 likes, incoming 11 and 6, and only
// the followers held, the result is 10 and 6.
TeacherStats TeacherProfilePageState::heldMerge(const TeacherStats &base, const TeacherStats &incoming) const {
  TeacherStats merged = incoming;
  if (holding(followersHoldUntil_)) merged.followers = base.followers;
  if (holding(likesHoldUntil_)) merged.likes = base.likes;
  return merged;
}

void TeacherProfilePageState::onStatsValue(const TeacherStats &value) {
  statsReady_ = true;
  // The first value is taken whole. No hold is lost by that, because showToggled sets the hold and
  // stats_ in the same call, so stats_ is filled whenever a hold runs.
  stats_ = stats_ ? heldMerge(*stats_, value) : value;
  emit countersChanged();
  if (!legacySyncStarted_) {
    // Set before the task starts, so that further live values do not start a second sync.
    legacySyncStarted_ = true;
    // The sync gets the counters as they came in, not the merge with held numbers.
    runDetached(syncLegacyStatsOnce(value));
  }
}

QCoro::Task<> TeacherProfilePageState::syncLegacyStatsOnce(TeacherStats value) {
  QPointer<TeacherProfilePageState> self(this);
  const TeacherStats result = co_await TeacherStatsService::syncLegacyStateIfNeeded(value, pageKey_);
  // An unchanged result needs no redraw.
  if (!self || result == value) co_return;
  // Merged over stats_ as it is now, not as it was before the wait, so a decrease made meanwhile
  // keeps its held number.
  stats_ = heldMerge(stats_.value_or(result), result);
  emit countersChanged();
}

// A follow or like the teacher's block refuses: the refusal is shown and nothing changes. Also
// true when the page closed meanwhile.
QCoro::Task<bool> TeacherProfilePageState::refusedByBlock(QString teacherUid, QString refusal) {
  QPointer<TeacherProfilePageState> self(this);
  const bool blocked = co_await TeacherModerationService::isMeBlockedByTeacher(pageKey_, pageName_, teacherUid);
  // Answering true makes the callers stop at once, before they touch a member of a state that no
  // longer exists.
  if (!self) co_return true;
  if (blocked) SnackBar::show(refusal);
  co_return blocked;
}

// The button changes at once: the flag, the count by one, and (after a decrease) a short hold
// in which the live counters do not bring the old count back.
void TeacherProfilePageState::showToggled(bool on, bool follow) {
  // The old flag is read before it flips. Without counters it stands in for the count: a viewer
  // who already follows counts as 1, so unfollowing steps down from 1, and following steps up from
  // 0.
  const bool was = follow ? isFollowing_ : isLiked_;
  const qint64 shown = stats_ ? (follow ? stats_->followers : stats_->likes) : (was ? 1 : 0);
  // With the new count goes the hold: turning on clears one left from an earlier decrease, turning
  // off sets one that ends 2000 ms from now.
  const qint64 next = TeacherStatsService::applyDelta(shown, on ? 1 : -1);
  (follow ? followersHoldUntil_ : likesHoldUntil_) =
      on ? std::nullopt : std::optional<QDateTime>(Clock::now().addMSecs(holdAfterDecreaseMs));
  // Without counters the other one starts from the viewer's own flag: following a page already
  // liked begins with 0 followers and 1 like, and the new follower count is then put in.
  const TeacherStats current =
      stats_.value_or(follow ? counters(0, isLiked_ ? 1 : 0) : counters(isFollowing_ ? 1 : 0, 0));
  (follow ? isFollowing_ : isLiked_) = on;
  // The viewer's own change is shown even before the first live value; the timer and the error
  // callback then have nothing left to do.
  statsReady_ = true;
  stats_ = follow ? current.copyWith(next, std::nullopt) : current.copyWith(std::nullopt, next);
  emit countersChanged();
}

QCoro::Task<> TeacherProfilePageState::toggleFollow() {
  QPointer<TeacherProfilePageState> self(this);
  // The direction is fixed before the waits, so the checks, the button, the service call and the
  // message all speak of the same change.
  const bool following = !isFollowing_;
  // Computed before the wait: g++ 12 mishandles a conditional's temporary inside co_await.
  const QString teacherUid = teacherProfile_ ? teacherProfile_->uid : QString();
  // Only a new follow goes through the two checks; an unfollow passes straight to the change.
  if (following && co_await refusedByBlock(teacherUid, QStringLiteral(u"لا يمكنك متابعة هذا المعلم حالياً"))) co_return;
  if (!self) co_return;
  // A follow counts on the page: a signed-in account's takes a verified address.
  if (following && co_await verified_voice::waitsForVerification(nullptr)) co_return;
  if (!self) co_return;
  showToggled(following, true);
  co_await TeacherStatsService::setFollowState(following, pageKey_);
  if (!self) co_return;
  if (following)
    SnackBar::show(QStringLiteral(u"تم تفعيل إشعارات النشر الفورية لأعمال ") + pageName_, SnackBarKind::success);
  else
    SnackBar::show(QStringLiteral(u"تم إلغاء متابعة إشعارات ") + pageName_);
}

QCoro::Task<> TeacherProfilePageState::toggleLike() {
  QPointer<TeacherProfilePageState> self(this);
  const bool liking = !isLiked_;
  const QString teacherUid = teacherProfile_ ? teacherProfile_->uid : QString();
  if (liking && co_await refusedByBlock(teacherUid, QStringLiteral(u"لا يمكنك التفاعل مع صفحة هذا المعلم حالياً")))
    co_return;
  if (!self) co_return;
  if (liking && co_await verified_voice::waitsForVerification(nullptr)) co_return;
  if (!self) co_return;
  showToggled(liking, false);
  // The page's teacher hears of the like once the page counts it (the notice tells of that mark).
  std::function<void()> tell =
      liking ? noticeTeller(profileLikeNotice(teacherUid, pageKey_, pageName_)) : std::function<void()>();
  // For a like taken back the callback is empty, so no notice is sent.
  co_await TeacherStatsService::setLikeState(liking, pageKey_, std::move(tell));
  // Taking a like back ends without a message.
  if (!liking || !self) co_return;
  SnackBar::show(QStringLiteral(u"شكراً لتقديرك لـ ") + TeachersService::formatAttribution(pageName_),
                 SnackBarKind::success, SnackBar::shortDurationMs);
}

void TeacherProfilePageState::showPinned(const QString &postId, bool pinned) {
  for (CommunityPost &p : teacherPosts_)
    if (p.id == postId) p.isPinned = pinned;
  // The flag decides the place on the wall, so the list is sorted again; togglePinPost uses this
  // both for the change and for undoing it.
  teacher_page_rules::sortWall(teacherPosts_);
  emit wallChanged();
}

QCoro::Task<> TeacherProfilePageState::togglePinPost(CommunityPost post) {
  QPointer<TeacherProfilePageState> self(this);
  const QString id = post.id;
  // Without an id there is no document to update.
  if (id.isEmpty()) co_return;
  const bool pin = !post.isPinned;
  showPinned(id, pin);
  QString failure;
  try {
    co_await Cloud::documents().collection(QLatin1String(kPosts)).doc(id).update(pinUpdate(pin));
  } catch (const std::exception &) {
    // The text is made inside the handler and kept for after it, where its presence tells that the
    // write failed.
    failure = cloud_error_text::forCurrentFailure(lcTeacherProfileScreens(),
                                                  QStringLiteral("TeacherProfilePage togglePinPost"));
  }
  if (!failure.isEmpty()) {
    if (!self) co_return;
    // The store kept the old state, and so does the wall.
    showPinned(id, !pin);
    SnackBar::show(QStringLiteral(u"تعذر تحديث حالة التثبيت: ") + failure, SnackBarKind::error);
    co_return;
  }
  // The post passed in still has its old flag, as showPinned changed only the wall's copy, so the
  // new one is written into the JSON by hand. The id goes under "id" in place of "docId".
  Json cached = post.toJson();
  cached.erase("docId");
  cached["id"] = json::toStd(id);
  cached["isPinned"] = pin;
  // Comes before the check on the state, so the feed's cache learns of a pin that was stored even
  // if the page has closed.
  FeedCacheService::upsertPost(cached);
  if (!self) co_return;
  SnackBar::show(
      pin ? QStringLiteral(u"تم تثبيت المنشور في أعلى صفحتك بنجاح 📌") : QStringLiteral(u"تم إلغاء تثبيت المنشور"),
      pin ? SnackBarKind::success : SnackBarKind::info);
}

#include "moc_teacher_profile_page_state.cpp"
#include "services/community_role.h"
