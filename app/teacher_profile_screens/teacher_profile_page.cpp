/*
 * Draws a teacher's page and turns its buttons into actions. TeacherProfilePageState holds the
 * data; its signals and several app-wide notifiers lead to redraw, which queues one rebuildNow,
 * and that builds the app bar's actions, the header and the selected tab anew from the current
 * state. Actions run as detached coroutines that hold the page through a QPointer, and they end in
 * a reload of the state or a redraw instead of changing widgets in place. The page itself keeps
 * just the liked and the hidden post ids, which the cards read through isLiked and wallShows.
 */
#include "teacher_profile_screens/teacher_profile_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "community/community_post.h"
#include "community/feed_local_state.h"
#include "community/locked_post_content.h"
#include "community/feed_visibility.h"
#include "community/teacher_key.h"
#include "community/teacher_moderation_service.h"
#include "community_screens/blocked_users_sheet.h"
#include "community_screens/community_widgets.h"
#include "community_screens/moderation_dialogs.h"
#include "services/device_state_scope.h"
#include "community_screens/post_actions.h"
#include "community_screens/saved_posts_page.h"
#include "library_screens/file_details_page.h"
#include "library_screens/teacher_publish_screen.h"
#include "online_exam_screens/online_exam_builder_page.h"
#include "platform/cloud/cloud_app.h"
#include "platform/core/detached_task.h"
#include "teacher_profile_screens/teacher_profile_screens_log.h"
#include "platform/core/brand_colors.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/icons.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_app_bar.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "services_ui/app_banner_ad.h"
#include "services/grade_option.h"
#include "services/grade_preference_service.h"
#include "services/user_role_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts/teacher_file_grouping.h"
#include "teacher_accounts/teachers_service.h"
#include "teacher_profile_screens/teacher_page_header.h"
#include "teacher_profile/teacher_page_rules.h"
#include "teacher_profile_screens/teacher_page_slots.h"
#include "teacher_profile/teacher_testimonial.h"
#include "teacher_profile_screens/teacher_page_tabs.h"
#include "teacher_profile_screens/teacher_profile_owner_tools.h"

namespace {
using Grouping = TeacherFileGrouping<Post>;

const QString kDefaultBio = QStringLiteral(u"مُعلم ومعد محتوى تعليمي معتمد بمنصة Tarnavelo");

QPushButton *barButton(const QString &icon, const QString &tip, const QString &objectName, QWidget *parent) {
  auto *b = new QPushButton(parent);
  b->setObjectName(objectName);
  b->setToolTip(tip);
  b->setFlat(true);
  b->setCursor(Qt::PointingHandCursor);
  b->setFixedSize(38, 38);
  applyAccentLook(b, AppTheme::current().onBrand, AccentLook::overlay, icon, 19, AccentPadding::none);
  // Comes after applyAccentLook, which is given 19, so that the final icon size is 20.
  b->setIconSize({20, 20});
  return b;
}
}  // namespace

// The order matters: the state exists before anything reads it, the app bar and the scroll area
// exist before the first rebuild fills them, and the state starts last, when its signals are
// already connected.
TeacherProfilePage::TeacherProfilePage(TeacherProfilePageInputs inputs, QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("teacherProfilePage"));
  setLayoutDirection(Qt::RightToLeft);
  // The inputs are moved into the state, so from here on they are read through state_->inputs().
  state_ = new TeacherProfilePageState(std::move(inputs), this);
  likedPostIds_ = post_actions::likedPostIds();
  auto *outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  outer->addWidget(buildAppBar());
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("teacherPageScroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll_, 1);
  outer->addWidget(new AppBannerAd(this));
  // The page draws every concern of its state.
  for (auto signal : {&TeacherProfilePageState::profileChanged, &TeacherProfilePageState::wallChanged,
                      &TeacherProfilePageState::testimonialsChanged, &TeacherProfilePageState::countersChanged,
                      &TeacherProfilePageState::viewChanged})
    connect(state_, signal, this, [this] { redraw(); });
  // Blocking, saving or unlocking can also happen on other pages; these shared notifiers bring
  // such changes to this one.
  TeacherModerationService::myBlockedUsersNotifier().listen(this, [this] { redraw(); });
  SavedPostsService::savedIdsNotifier().listen(this, [this] { redraw(); });
  PasscodePostService::unlockedPostIdsNotifier().listen(this, [this] { redraw(); });
  LockedPostContent::changesNotifier().listen(this, [this] { redraw(); });
  DeviceStateScope::start();
  DeviceStateScope::accountNotifier().listen(this, [this] {
    // Read at once and not only in the queued rebuild, so that isLiked does not answer for the
    // previous account in between.
    likedPostIds_ = post_actions::likedPostIds();
    redraw();
  });
  AppTheme::follow(this, [this] { redraw(); });
  // Called directly, not through redraw, so the page has its content before the event loop runs
  // again.
  rebuildNow();
  state_->start();
}

// Runs once. It keeps the title and an empty row of actions, which fillAppBarActions fills again
// at each rebuild.
QWidget *TeacherProfilePage::buildAppBar() {
  auto *bar = new PageAppBar(QString(), this);
  bar->setObjectName(QStringLiteral("teacherPageAppBar"));
  // The brand's navy in both modes, like the teacher's cover above the page.
  bar->setFill(QColor(BrandColors::navy));
  title_ = bar->title();
  actions_ = new QWidget(bar);
  auto *row = new QHBoxLayout(actions_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  bar->row()->addWidget(actions_);
  return bar;
}

// The buttons depend on the viewer: upload needs the right to manage the page, while the QR card,
// the saved posts and the share are there for everyone. The last place holds the account menu on
// the own page, the interaction menu for another signed-in viewer, and nothing for a signed-out
// one.
void TeacherProfilePage::fillAppBarActions() {
  title_->setText(state_->pageName());
  // The cast holds because buildAppBar gives actions_ a QHBoxLayout; another layout there must
  // change this line too.
  auto *row = static_cast<QHBoxLayout *>(actions_->layout());
  community_ui::clearLayout(row);
  if (state_->canManageOwnPage()) {
    auto *upload = barButton(QStringLiteral("add_circle"), QStringLiteral(u"رفع مذكرة جديدة"),
                             QStringLiteral("appBarUploadNote"), actions_);
    connect(upload, &QPushButton::clicked, this, [this] { openPublishScreen(); });
    row->addWidget(upload);
  }
  auto *qr = barButton(QStringLiteral("select_all"), QStringLiteral(u"بطاقة QR ودعوة الطلاب"),
                       QStringLiteral("appBarQrCard"), actions_);
  connect(qr, &QPushButton::clicked, this, [this] { openQrCardSheet(); });
  row->addWidget(qr);
  auto *saved = barButton(QStringLiteral("menu_book"), QStringLiteral(u"المنشورات المحفوظة"),
                          QStringLiteral("appBarSavedPosts"), actions_);
  connect(saved, &QPushButton::clicked, this, [this] { openSavedPosts(); });
  row->addWidget(saved);
  auto *share = barButton(QStringLiteral("share"), QStringLiteral(u"مشاركة البروفايل"),
                          QStringLiteral("appBarShareProfile"), actions_);
  connect(share, &QPushButton::clicked, this, [this] { runDetached(teacher_profile_owner_tools::shareProfile(this)); });
  row->addWidget(share);
  if (state_->isSelfAccount()) {
    auto *menu = barButton(QStringLiteral("more_vert"), QStringLiteral(u"خيارات الحساب"),
                           QStringLiteral("appBarAccountMenu"), actions_);
    connect(menu, &QPushButton::clicked, this, [this, menu] { showAccountMenu(menu); });
    row->addWidget(menu);
  } else if (TeacherAuthService::isLoggedIn()) {
    auto *menu = barButton(QStringLiteral("more_vert"), QStringLiteral(u"خيارات التفاعل"),
                           QStringLiteral("appBarInteractionMenu"), actions_);
    connect(menu, &QPushButton::clicked, this, [this, menu] { showInteractionMenu(menu); });
    row->addWidget(menu);
  }
}

void TeacherProfilePage::showAccountMenu(QWidget *anchor) {
  QMenu menu(anchor);
  menu.setLayoutDirection(Qt::RightToLeft);
  QAction *edit = menu.addAction(QStringLiteral(u"تعديل بيانات الصفحة"));
  // Counted when the menu opens: three blocked users give "(3)" after the label, none gives the
  // plain label.
  const int blocked = static_cast<int>(TeacherModerationService::myBlockedUsersNotifier().value().size());
  QAction *list = menu.addAction(blocked >= 1 ? QStringLiteral(u"قائمة المحظورين (%1)").arg(blocked)
                                              : QStringLiteral(u"قائمة المحظورين"));
  QAction *prefs = menu.addAction(QStringLiteral(u"إعدادات إشعارات التفاعل"));
  menu.addSeparator();
  QAction *logout = menu.addAction(QStringLiteral(u"تسجيل الخروج"));
  QAction *remove = menu.addAction(QStringLiteral(u"حذف الحساب نهائياً"));
  QAction *chosen = menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height())));
  // Null when the menu was closed without a choice.
  if (!chosen) return;
  QPointer<TeacherProfilePage> self(this);
  if (chosen == edit) runDetached(teacher_profile_owner_tools::openEditProfileSheet(self));
  if (chosen == list) BlockedUsersSheet::show(window());
  if (chosen == prefs) TeacherNotificationPrefsSheet::show(window());
  if (chosen == logout) runDetached(teacher_profile_owner_tools::confirmSignOut(self));
  if (chosen == remove) runDetached(teacher_profile_owner_tools::confirmDeleteAccount(self));
}

void TeacherProfilePage::showInteractionMenu(QWidget *anchor) {
  QMenu menu(anchor);
  menu.setLayoutDirection(Qt::RightToLeft);
  // Read once before the menu opens, so the action taken matches the label the viewer saw even if
  // the state changes meanwhile.
  const bool byMe = state_->blockedByMe();
  QAction *item = menu.addAction(byMe ? QStringLiteral(u"إلغاء حظر هذا المعلم") : QStringLiteral(u"حظر هذا المعلم"));
  // A dismissed menu returns null, which differs from item and ends here too.
  if (menu.exec(anchor->mapToGlobal(QPoint(0, anchor->height()))) != item) return;
  if (byMe) {
    runDetached(unblockTeacher(true));
    return;
  }
  // The uid stays empty when the page has no loaded teacher profile; the page's name and key then
  // identify the teacher.
  const QString uid = state_->teacherProfile() ? state_->teacherProfile()->uid : QString();
  runDetached(blockUser(CommunityUserRef{
      state_->pageName(), community_role::toStored(CommunityRole::teacher), uid, {}, {}, state_->pageKey()}));
}

// Redraws only when the dialog reports that the user was really blocked.
QCoro::Task<> TeacherProfilePage::blockUser(CommunityUserRef target) {
  QPointer<TeacherProfilePage> self(this);
  const bool blocked = co_await showBlockUserDialog(window(), target);
  if (self && blocked) redraw();
}

// Finds the viewer's block entries for this teacher and lifts them one by one. The name and the
// keys are copied before the first wait, so the loop and the message need nothing from the page
// once it may be gone.
QCoro::Task<> TeacherProfilePage::unblockTeacher(bool withFallback) {
  QPointer<TeacherProfilePage> self(this);
  const QString uid = state_->teacherProfile() ? state_->teacherProfile()->uid : QString();
  const QString key = state_->pageKey();
  const QString name = state_->pageName();
  // More than one entry can match. All are gathered before the first unblock, so the notifier's
  // list is not walked while unblocking may change it.
  QStringList keys;
  for (const BlockedUserEntry &entry : TeacherModerationService::myBlockedUsersNotifier().value()) {
    // An entry matches by uid, by stored teacher key or by its normalised name. The test for an
    // empty uid is needed because otherwise a page without a uid would match each entry that has
    // none either.
    if ((!uid.isEmpty() && entry.blockedUid == uid) || entry.blockedTeacherKey == key ||
        community::normalizeTeacherKey(entry.blockedName) == key)
      keys << entry.blockedKey;
  }
  // With no entry found, the key is built from the page's own identity, so the request from the
  // menu still has a target.
  if (keys.isEmpty() && withFallback)
    keys << TeacherModerationService::buildTargetKey(
        CommunityUserRef{name, community_role::toStored(CommunityRole::teacher), uid, {}, {}, key});
  for (const QString &k : keys) co_await TeacherModerationService::unblockUser(k);
  if (self) SnackBar::show(QStringLiteral(u"تم إلغاء حظر ") + name);
}

// Does nothing for an empty id or without the right to manage the page. A failed removal is logged
// and the shown list stays; the list is loaded again only after a removal that went through.
QCoro::Task<> TeacherProfilePage::deleteTestimonial(QString docId) {
  QPointer<TeacherProfilePage> self(this);
  if (docId.isEmpty() || !state_->canManageOwnPage()) co_return;
  try {
    co_await TeacherTestimonialStore::remove(docId);
  } catch (const std::exception &e) {
    qCWarning(lcTeacherProfileScreens).noquote()
        << QStringLiteral("TeacherProfilePage deleteTestimonial error: ") + QString::fromUtf8(e.what());
    co_return;
  }
  if (self) co_await state_->loadTestimonials();
}

// Computed from the inputs at each call and not kept, so a caller that needs the list several
// times should hold on to it.
PostList TeacherProfilePage::teacherNotes() const {
  return Grouping::getPostsForTeacher(state_->pageName(), state_->inputs().posts);
}

// An empty grade id means no filter. Once a grade is selected, notes without any grade drop out as
// well.
PostList TeacherProfilePage::filteredNotes() const {
  PostList all = teacherNotes();
  if (state_->selectedGradeId().isEmpty()) return all;
  PostList out;
  for (const Post &p : all)
    if (p.grade && p.grade->gradeId == state_->selectedGradeId()) out.append(p);
  return out;
}

// Each grade once, in the order of its first note: notes of grades A, none, B, A give A and B. It
// reads the unfiltered notes, so choosing one grade does not remove the others from the filter.
QList<GradeDef> TeacherProfilePage::noteGrades() const {
  QList<GradeDef> grades;
  QSet<QString> seen;
  for (const Post &p : teacherNotes()) {
    if (!p.grade || seen.contains(p.grade->gradeId)) continue;
    seen.insert(p.grade->gradeId);
    grades.append(*p.grade);
  }
  return grades;
}

// The place counted from 1: a teacher in the first group gets 1, in the third 3. Names are
// compared by their key; 999 means that no group has this page's key.
int TeacherProfilePage::directoryRank() const {
  const auto &groups = Grouping::getGroupedTeachers(state_->inputs().posts);
  for (int i = 0; i < groups.size(); ++i)
    if (TeachersService::teacherKey(groups[i].first) == state_->pageKey()) return i + 1;
  return 999;
}

QString TeacherProfilePage::fallbackPhoto() const { return TeachersService::getPhotoUrl(state_->pageName()); }

// A page without a profile to show allows contact; only a loaded profile can turn it off.
// reviewsAllowed follows the same rule.
bool TeacherProfilePage::contactAllowed() const {
  const auto shown = state_->shownProfile();
  return !shown || shown->allowContact;
}

bool TeacherProfilePage::reviewsAllowed() const {
  const auto shown = state_->shownProfile();
  return !shown || shown->allowReviews;
}

QStringList TeacherProfilePage::photos() const {
  const auto shown = state_->shownProfile();
  return shown ? shown->photos : QStringList{};
}

// The default text stands in both for a missing profile and for an empty bio.
QString TeacherProfilePage::bioText() const {
  const auto shown = state_->shownProfile();
  return shown && !shown->bio.isEmpty() ? shown->bio : kDefaultBio;
}

// Joins requests: five signals in one turn of the event loop give one rebuild. The wait also lets
// a clicked button finish its handler before the rebuild replaces it. The timer has the page as
// its context, so it does not fire after the page is destroyed.
void TeacherProfilePage::redraw() {
  if (rebuildQueued_) return;
  rebuildQueued_ = true;
  QTimer::singleShot(0, this, [this] { rebuildNow(); });
}

// Replaces the whole body instead of updating it, so pointers to widgets inside it must not be
// kept across a rebuild.
void TeacherProfilePage::rebuildNow() {
  // Cleared first, so that a redraw asked for during the rebuild queues another one and is not
  // lost.
  rebuildQueued_ = false;
  likedPostIds_ = post_actions::likedPostIds();
  fillAppBarActions();
  // Read before the body is exchanged and set again at the end, so a like or a reload does not
  // throw the reader back to the top. The scroll bar limits the value to its range.
  const int scrolled = scroll_->verticalScrollBar()->value();
  auto *body = new QWidget;
  body->setObjectName(QStringLiteral("teacherPageBody"));
  body_ = new QVBoxLayout(body);
  body_->setContentsMargins(0, 0, 0, 24);
  body_->setSpacing(12);
  teacher_page_header::addFrame(this, body_);
  body_->addWidget(teacher_page_tabs::selectedTab(this, body));
  // Keeps the content of a short tab at the top instead of spreading it over the height.
  body_->addStretch();
  // setWidget would delete the former body on the spot. Taking it out first allows deleteLater,
  // which leaves its widgets alive until control is back in the event loop.
  QWidget *old = scroll_->takeWidget();
  scroll_->setWidget(body);
  if (old) old->deleteLater();
  scroll_->verticalScrollBar()->setValue(scrolled);
}

void TeacherProfilePage::openComposer(bool autoPickImage) {
  if (!state_->canManageOwnPage()) return;
  // The lambda captures nothing on purpose: its parameters are copied into the coroutine's frame,
  // while captures would vanish with the temporary lambda at the first wait.
  runDetached([](QPointer<TeacherProfilePage> self, bool pick) -> QCoro::Task<> {
    const bool published =
        co_await post_actions::compose(QPointer<QWidget>(self.data()), pick, self->state().inputs().posts, true);
    if (self && published) co_await self->state().loadTeacherPosts();
  }(this, autoPickImage));
}

void TeacherProfilePage::openPublishScreen() {
  if (Navigator::root()) Navigator::root()->push(new TeacherPublishScreen);
}

void TeacherProfilePage::openQrCardSheet() { runDetached(teacher_page_slots::openQrCardSheet(this)); }

void TeacherProfilePage::openSavedPosts() {
  if (Navigator::root())
    Navigator::root()->push(new SavedPostsPage(state_->inputs().posts, state_->inputs().favoriteIds));
}

void TeacherProfilePage::openOnlineExamBuilder() {
  if (!Navigator::root() || !state_->canManageOwnPage()) return;
  auto *builder = new OnlineExamBuilderPage;
  // The reload hangs on the builder's destruction, so it also runs when the builder was closed
  // without publishing. With the page as context the connection ends when the page goes first.
  QPointer<TeacherProfilePage> self(this);
  // The builder publishes its exam's post; the wall shows it once the builder has closed.
  connect(builder, &QObject::destroyed, this, [self] {
    if (self) runDetached(self->state().loadTeacherPosts());
  });
  Navigator::root()->push(builder);
}

void TeacherProfilePage::openNote(const Post &note) {
  if (!Navigator::root()) return;
  // The callback holds copies of the function and the note and not the page, so the details page
  // can call it independently of this one. An empty function is allowed and tested at the call.
  const auto toggle = state_->inputs().onToggleFavorite;
  Navigator::root()->push(
      new FileDetailsPage(note, state_->inputs().posts, state_->inputs().favoriteIds.contains(note.id), [toggle, note] {
        if (toggle) toggle(note);
      }));
}

// Authors see their own posts whatever the feed's rules say, except those hidden after a deletion.
// For other viewers feed_visibility decides, given the same set of hidden ids.
bool TeacherProfilePage::wallShows(const CommunityPost &post) const {
  if (viewerIsAuthor(post)) return !deletedPostIds_.contains(post.id);
  FeedViewer viewer;
  viewer.signedIn = TeacherAuthService::currentUser().has_value();
  // Either a loaded teacher profile or the teacher role chosen in the app is enough.
  viewer.countsAsTeacher =
      TeacherAuthService::currentProfileNotifier().value().has_value() || UserRoleService::isTeacher();
  return feed_visibility::isVisible(post, viewer, deletedPostIds_);
}

// Without the test for an empty uid, a signed-out viewer would count as the author of a post that
// has no author uid.
bool TeacherProfilePage::viewerIsAuthor(const CommunityPost &post) const {
  const QString me = state_->signedInUid();
  return !me.isEmpty() && post.authorUid == me;
}

// The page knows the follow state of its own teacher only, so any other key gets false.
bool TeacherProfilePage::follows(const QString &teacherKey) const {
  return teacherKey == state_->pageKey() ? state_->isFollowing() : false;
}

bool TeacherProfilePage::isLiked(const QString &postId) const { return likedPostIds_.contains(postId); }

// The direction is fixed before the wait and given to both the action and its callback, so the two
// cannot disagree if the liked set changes meanwhile.
QCoro::Task<> TeacherProfilePage::toggleLike(CommunityPost post) {
  const bool liking = !likedPostIds_.contains(post.id);
  co_await post_actions::toggleLike(this, post, liking, likeCallback(post.id, liking));
}

// The card shows the wall's copy of the post: its count follows the like at once, and the
// liked mark with it.
std::function<void()> TeacherProfilePage::likeCallback(const QString &postId, bool liking) {
  QPointer<TeacherProfilePage> self(this);
  return [self, postId, liking] {
    if (!self) return;
    if (liking)
      self->likedPostIds_.insert(postId);
    else
      self->likedPostIds_.remove(postId);
    // The count starts from the wall's present copy of the post, not from the one that was
    // clicked. It stays empty when the post has left the wall; then only the liked mark changes.
    std::optional<int> likes;
    for (const CommunityPost &p : self->state_->teacherPosts())
      if (p.id == postId) likes = post_actions::countAfterLike(p.likes, liking, 99999);
    // Done after the loop, because changing the posts while walking them could invalidate the
    // loop.
    if (likes) self->state_->setPostLikes(postId, *likes);
    self->redraw();
  };
}

WallCardIdentity TeacherProfilePage::wallCardIdentity(const CommunityPost &post) const {
  WallCardIdentity identity;
  identity.pageName = state_->pageName();
  identity.pageKey = state_->pageKey();
  const auto &profile = state_->teacherProfile();
  // The profile's own photo comes first; without one, the photo known for the page's name is used.
  identity.photo =
      profile && !profile->photoUrl.isEmpty() ? profile->photoUrl : TeachersService::getPhotoUrl(identity.pageName);
  // The profile must be verified and must have claimed exactly this page's name; a name that
  // differs in spelling gets no mark.
  identity.verified = profile && profile->isVerified && profile->claimedTeacherName == identity.pageName;
  // Previewing as a visitor takes away the right that comes from being the author. showPostOptions
  // and managePost use the same condition, so the three have to change together.
  identity.mayManage = state_->canManageOwnPage() || (!state_->previewAsVisitor() && viewerIsAuthor(post));
  return identity;
}

// toggleFollow works in both directions, so it is called only while not yet following; otherwise
// the lock card could end a follow. A key of another teacher is ignored.
QCoro::Task<> TeacherProfilePage::followFromLockCard(QString authorKey, QString) {
  if (authorKey == state_->pageKey() && !state_->isFollowing()) co_await state_->toggleFollow();
}

QCoro::Task<> TeacherProfilePage::unlockPasscodePost(CommunityPost post) {
  QPointer<TeacherProfilePage> self(this);
  // The page is tested after the unlock has returned, as it may have been closed during the wait.
  if (co_await post_actions::unlock(this, post) && self) redraw();
}

void TeacherProfilePage::openComments(const CommunityPost &post) {
  if (post.id.isEmpty()) return;
  const QString pageUid = state_->teacherProfile() ? state_->teacherProfile()->uid : QString();
  post_actions::openComments(this, post, {true, state_->pageName(), state_->pageKey(), pageUid});
}

void TeacherProfilePage::sharePost(const CommunityPost &post) {
  // Works on a copy, so the wall's post keeps its missing name. Only a null name is filled in; an
  // empty one that is not null stays.
  CommunityPost copy = post;
  if (copy.teacherName.isNull()) copy.teacherName = state_->pageName();
  runDetached(post_actions::share(this, copy, false));
}

void TeacherProfilePage::openAttachedPdf(const QString &fileId, const QString &url) {
  openAttachedNote(this, state_->inputs().posts, state_->inputs().favoriteIds, fileId, url);
}

// Builds the sheet's buttons according to the viewer's rights and passes the chosen value on to
// managePost. Managers get pin, edit and delete; others get report, and block only when signed in
// and not on their own page.
void TeacherProfilePage::showPostOptions(const CommunityPost &post) {
  const bool mayManage = state_->canManageOwnPage() || (!state_->previewAsVisitor() && viewerIsAuthor(post));
  QVBoxLayout *column = nullptr;
  QWidget *panel = community_ui::sheetPanel(
      mayManage ? QStringLiteral(u"خيارات منشورك") : QStringLiteral(u"خيارات المنشور"), &column);
  // The value serves twice: "pin" gives the object name "pinPostOption" and is also the sheet's
  // result. managePost compares the same strings, so a new option needs a branch there.
  auto add = [&](const QString &label, const QString &value, const QString &icon) {
    auto *b = community_ui::flatButton(label, panel, icon);
    b->setObjectName(value + QStringLiteral("PostOption"));
    setTextOnReadingSide(b, ButtonPadding::roomy);
    // Captures by value, since the click comes after this function has returned and its locals are
    // gone.
    connect(b, &QPushButton::clicked, panel, [panel, value] { BottomSheet::finish<QString>(panel, value); });
    column->addWidget(b);
  };
  if (mayManage) {
    add(post.isPinned ? QStringLiteral(u"إلغاء تثبيت المنشور") : QStringLiteral(u"تثبيت المنشور في أعلى الصفحة"),
        QStringLiteral("pin"), QStringLiteral("check_circle"));
    add(QStringLiteral(u"تعديل المنشور"), QStringLiteral("edit"), QStringLiteral("edit"));
    add(QStringLiteral(u"حذف المنشور نهائياً"), QStringLiteral("delete"), QStringLiteral("delete"));
  } else {
    add(QStringLiteral(u"إبلاغ عن المنشور"), QStringLiteral("report"), QStringLiteral("warning"));
    if (TeacherAuthService::isLoggedIn() && !state_->isSelfAccount())
      add(QStringLiteral(u"حظر هذا المعلم"), QStringLiteral("block"), QStringLiteral("close"));
  }
  // The page, the panel and a copy of the post travel as parameters, as in openComposer, so that
  // they live in the coroutine's frame. A sheet closed without a choice gives an empty result and
  // nothing follows.
  runDetached([](QPointer<TeacherProfilePage> self, QWidget *content, CommunityPost target) -> QCoro::Task<> {
    if (!self) co_return;
    const auto choice = co_await BottomSheet::show<QString>(self->window(), content);
    if (self && choice) co_await self->managePost(*choice, target);
  }(this, panel, post));
}

// Outside the coroutines: a lambda inside one gives its frame a type without linkage.
std::function<void()> TeacherProfilePage::redrawCallback() {
  QPointer<TeacherProfilePage> self(this);
  return [self] {
    if (self) self->redraw();
  };
}

// Called with true it hides the post from the wall at the next redraw; with false it brings the
// post back. The id is kept in deletedPostIds_, which wallShows reads.
std::function<void(bool)> TeacherProfilePage::hideCallback(const QString &postId) {
  QPointer<TeacherProfilePage> self(this);
  return [self, postId](bool hidden) {
    if (!self) return;
    if (hidden)
      self->deletedPostIds_.insert(postId);
    else
      self->deletedPostIds_.remove(postId);
    self->redraw();
  };
}

QCoro::Task<> TeacherProfilePage::managePost(QString choice, CommunityPost post) {
  QPointer<TeacherProfilePage> self(this);
  const QString id = post.id;
  // Worked out again here, because the account or the preview may have changed while the sheet was
  // open. Pin, edit and delete depend on it; report and block do not.
  const bool mayManage = state_->canManageOwnPage() || (!state_->previewAsVisitor() && viewerIsAuthor(post));
  if (choice == QLatin1String("pin") && mayManage) {
    co_await state_->togglePinPost(post);
  } else if (choice == QLatin1String("edit") && mayManage) {
    // self is tested after the wait and before state_ is touched; turning the condition around
    // would test the page too early.
    if (co_await post_actions::edit(this, post, state_->inputs().posts) && self) co_await state_->loadTeacherPosts();
  } else if (choice == QLatin1String("delete") && mayManage) {
    const QString examId = post.onlineExamId;
    // hideCallback lets the deletion change what the wall shows while it runs; the posts are
    // loaded again only once the deletion is reported as done.
    const bool deleted = co_await post_actions::confirmDelete(this, id, examId, true, hideCallback(id));
    if (self && deleted) co_await state_->loadTeacherPosts();
  } else if (choice == QLatin1String("report")) {
    if (co_await post_actions::report(this, post, state_->pageName()) && self) redraw();
  } else if (choice == QLatin1String("block")) {
    // The author is named by the page's uid, name and key, with an empty uid when no teacher
    // profile is loaded.
    const QString uid = state_->teacherProfile() ? state_->teacherProfile()->uid : QString();
    co_await post_actions::blockAuthor(this, post, {uid, state_->pageName(), state_->pageKey()});
  }
}

#include "moc_teacher_profile_page.cpp"
#include "services/community_role.h"
