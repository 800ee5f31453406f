#include "shell/library_shell.h"
#include "shell/reader_dictionary_hooks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ai_teacher/ai_smart_teacher_page.h"
#include "community/teacher_moderation_service.h"
#include "community_screens/blocked_users_sheet.h"
#include "community_screens/moderation_dialogs.h"
#include "library/downloads_service.h"
#include "library/library_cache.h"
#include "library/library_favorites.h"
#include "library_screens/file_details_page.h"
#include "library_screens/library_home_page.h"
#include "library_screens/library_page_state.h"
#include "library_screens/library_screen_hooks.h"
#include "platform/cloud/cloud_error_text.h"
#include "platform/core/clock.h"
#include "platform/core/detached_task.h"
#include "platform/core/json.h"
#include "shell/shell_preference_keys.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/busy_ring.h"
#include "platform/ui/icons.h"
#include "platform/ui/surface_look.h"
#include "platform/ui/navigator.h"
#include "platform/ui/snack_bar.h"
#include "platform/ui/text_role.h"
#include "shell/account_tab_page.h"
#include "shell/app_analytics_service.h"
#include "shell/community_home_header.h"
#include "shell/librarian_tour_dialog.h"
#include "shell/desktop_content_container.h"
#include "shell/desktop_sidebar.h"
#include "services/platform_runtime.h"
#include "shell/desktop_workspace_controller.h"
#include "services/device_state_scope.h"
#include "services/grade_preference_service.h"
#include "shell/screen_openers.h"
#include "shell/shell_link_router.h"
#include "services/user_role_service.h"
#include "students/student_auth_service.h"
#include "teacher_accounts/teacher_auth_service.h"
#include "teacher_accounts_ui/teacher_editor_hooks.h"
#include "teacher_accounts/teachers_service.h"
#include "shell/shell_log.h"

namespace {
constexpr int kScrollToTopMs = 350;

// Started without waiting: only pages that redraw on new photos care about its answer.
QCoro::Task<> syncTeacherPhotos() { co_await TeachersService::syncFromWebsite(); }

}  // namespace

const QList<ShellTab> &LibraryShell::teacherTabs() {
  static const QList<ShellTab> tabs{
      {QStringLiteral(u"استوديو المعلم"), QStringLiteral("studio"), QStringLiteral("dashboard")},
      {QStringLiteral(u"مجموعاتي وكروت CR80"), QStringLiteral("groups"), QStringLiteral("groups")},
      {QStringLiteral(u"المكتبة والمذكرات"), QStringLiteral("library"), QStringLiteral("library")},
      {QStringLiteral(u"مجتمع Tarnavelo"), QStringLiteral("community"), QStringLiteral("forum")},
      {QStringLiteral(u"حسابي وإعداداتي"), QStringLiteral("account"), QStringLiteral("person")},
  };
  return tabs;
}

const QList<ShellTab> &LibraryShell::studentTabs() {
  static const QList<ShellTab> tabs{
      {QStringLiteral(u"الرئيسية والمجتمع"), QStringLiteral("community"), QStringLiteral("home")},
      {QStringLiteral(u"المكتبة والمذكرات"), QStringLiteral("library"), QStringLiteral("library")},
      {QStringLiteral(u"مركز المذاكرة الذكي"), QStringLiteral("study"), QStringLiteral("school")},
      {QStringLiteral(u"معلمي والحجوزات"), QStringLiteral("my_teacher"), QStringLiteral("badge")},
      {QStringLiteral(u"حسابي وإعداداتي"), QStringLiteral("account"), QStringLiteral("person")},
  };
  return tabs;
}

LibraryShell::LibraryShell(QWidget *parent)
    : QWidget(parent),
      libraryState_(std::make_unique<LibraryPageState>()),
      openers_(std::make_unique<ShellScreenOpeners>(this)),
      links_(std::make_unique<ShellLinkRouter>(this)) {
  setObjectName(QStringLiteral("libraryShell"));
  setLayoutDirection(Qt::RightToLeft);
  auto *row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  sidebar_ = new DesktopSidebar({}, this);
  connect(sidebar_, &DesktopSidebar::tabSelected, this, [this](int index) { selectTab(index); });
  connect(sidebar_, &DesktopSidebar::accountRequested, this, [this] { selectTab(4); });
  connect(sidebar_, &DesktopSidebar::bookTeacherRequested, this, [this] { openers_->openBookTeacherPage(); });
  connect(sidebar_, &DesktopSidebar::joinExamByCodeRequested, this,
          [this] { openers_->showOnlineExamJoinByCodeSheet(); });
  connect(sidebar_, &DesktopSidebar::workspaceFolderRequested, this, [] { PlatformRuntime::revealWorkspaceFolder(); });
  row->addWidget(sidebar_);

  auto *pane = new QWidget(this);
  auto *paneLayout = new QVBoxLayout(pane);
  paneLayout->setContentsMargins(0, 0, 0, 0);
  paneLayout->setSpacing(0);
  banner_ = new QWidget(pane);
  banner_->setObjectName(QStringLiteral("studentPreviewBanner"));
  styleSurface(banner_, {.fill = [](const ThemeColors &) { return QColor(ThemeAccents::deepTeal); },
                         .text = [](const ThemeColors &c) { return c.onBrand; }});
  auto *bannerRow = new QHBoxLayout(banner_);
  bannerRow->addWidget(textLabel(QStringLiteral(u"👁 معاينة واجهة الطالب"), TextRole::label, banner_));
  bannerRow->addStretch();
  auto *back = new QPushButton(QStringLiteral(u"العودة للاستوديو"), banner_);
  connect(back, &QPushButton::clicked, this, [this] { setStudentPreview(false); });
  bannerRow->addWidget(back);
  banner_->hide();
  paneLayout->addWidget(banner_);
  body_ = new QStackedWidget(pane);
  paneLayout->addWidget(new DesktopContentContainer(body_, 1160, pane), 1);
  row->addWidget(pane, 1);

  openers_->installStudyScreenHooks();
  LibraryScreenHooks::instance().openTeacherPage = [this](const QString &name) { openers_->openTeacherPage(name); };
  LibraryScreenHooks::instance().openTeachersDirectory = [this] { openers_->openTeachersDirectoryPage(); };
  reader_dictionary_hooks::install(openers_.get());
  openers_->installAcademyHooks();
  AiSmartTeacherPage::setExamGeneratorOpener(openers_->examGeneratorOpener());
  ShellScreenOpeners::installGameResultHook();
  // The profile editor's safety rows open the community's sheets and show its block count.
  TeacherEditorHooks::instance().openBlockedUsers = [](QWidget *from) { BlockedUsersSheet::show(from->window()); };
  TeacherEditorHooks::instance().openNotificationPrefs = [](QWidget *from) {
    TeacherNotificationPrefsSheet::show(from->window());
  };
  const auto followBlockCount = [] {
    TeacherEditorHooks::blockedUsersCount().set(
        static_cast<int>(TeacherModerationService::myBlockedUsersNotifier().value().size()));
  };
  followBlockCount();
  TeacherModerationService::myBlockedUsersNotifier().listen(this, followBlockCount);
  // Teacher photos first, so the lists built next can already show faces.
  runDetached(syncTeacherPhotos());
  links_->initNotifications();
  QTimer::singleShot(0, this, [this] { librarian_tour::checkOnboardingTour(this); });
  runDetached(links_->initDeepLinks());
  runDetached(load());
  runDetached(refreshDownloads());
  libraryState_->loadRecentSearches();
  libraryState_->loadLastRead();
  runDetached(loadLastSavedTab());
  GradePreferenceService::currentGradeNotifier().listen(this, [this] { onGradePreferenceChanged(); });
  UserRoleService::currentRoleNotifier().listen(this, [this] { onGradePreferenceChanged(); });
  TeacherAuthService::currentProfileNotifier().listen(this, [this] { onGradePreferenceChanged(); });
  StudentAuthService::currentStudentNotifier().listen(this, [this] { onGradePreferenceChanged(); });
  // Another person signed in: their own starred files, and the library tab shows them at once.
  DeviceStateScope::followAccount(this, [this] {
    favoriteIds_ = LibraryFavorites::load();
    libraryState_->loadRecentSearches();
    libraryState_->loadLastRead();
    catalogueStateChanged();
  });
  DesktopWorkspaceController::setTabSelectHandler([this](int index) { selectTab(index); }, this);
  onGradePreferenceChanged();
}

// A newer shell may already hold the shortcuts; only this shell's own handler is cleared.
LibraryShell::~LibraryShell() { DesktopWorkspaceController::clearTabSelectHandler(this); }

UserRole LibraryShell::navRole() const {
  return UserRoleService::isTeacher() && !studentPreview_ ? UserRole::teacher : UserRole::student;
}

const QList<ShellTab> &LibraryShell::tabsInForce() const {
  return navRole() == UserRole::teacher ? teacherTabs() : studentTabs();
}

void LibraryShell::onGradePreferenceChanged() {
  if (!UserRoleService::isTeacher()) studentPreview_ = false;
  const UserRole role = navRole();
  const bool sameRole = lastRole_ && *lastRole_ == role;
  if (lastRole_ && *lastRole_ != role) activeTab_ = 0;
  lastRole_ = role;
  activeTab_ = std::clamp(activeTab_, 0, 4);
  libraryGrade_.reset();
  const auto &option = GradePreferenceService::currentGradeNotifier().value();
  if (!UserRoleService::isTeacher() && option) {
    for (const GradeDef &grade : libraryGrades()) {
      if (grade.gradeId == option->gradeId || grade.title == option->gradeTitle) {
        libraryGrade_ = grade;
        break;
      }
    }
  }
  libraryState_->followGrade(libraryGrade_ ? std::optional<QString>(libraryGrade_->gradeId) : std::nullopt);
  // The studio makes the grade it follows the preferred one at every step: building the tab
  // again would drop the studio under the teacher's hands (its open sheet, its chosen group).
  if (sameRole && role == UserRole::teacher && activeTab_ == 0 && body_->count() > 0) {
    refreshSidebar();
    return;
  }
  rebuildBody();
}

void LibraryShell::setActiveTab(int index) {
  activeTab_ = std::clamp(index, 0, 4);
  myTeacherHubSection_.reset();
  saveLastTab(activeTab_);
  AppAnalyticsService::logTabOpen(user_role::toStored(navRole()), tabsInForce()[activeTab_].counterName);
  rebuildBody();
}

void LibraryShell::selectTab(int index) {
  if (index != activeTab_) {
    setActiveTab(index);
    return;
  }
  // The active tab chosen again scrolls its page back to the top: the library, the community,
  // the study centre and the account page; the studio, the groups and the teacher's hub stay.
  static const QStringList scrolling{QStringLiteral("library"), QStringLiteral("community"), QStringLiteral("study"),
                                     QStringLiteral("account")};
  if (body_->count() == 0 || !scrolling.contains(tabsInForce()[std::clamp(activeTab_, 0, 4)].counterName)) return;
  // The page's own scroll is the tallest one that scrolls up and down (not a row of chips in it).
  QScrollBar *page = nullptr;
  int tallest = -1;
  for (auto *area : body_->widget(0)->findChildren<QAbstractScrollArea *>()) {
    QScrollBar *bar = area->verticalScrollBar();
    if (!area->isVisible() || bar->maximum() <= bar->minimum() || area->viewport()->height() <= tallest) continue;
    tallest = area->viewport()->height();
    page = bar;
  }
  if (!page || page->value() == page->minimum()) return;
  auto *toTop = new QPropertyAnimation(page, "value", page);
  toTop->setDuration(Clock::scaled(kScrollToTopMs));
  toTop->setEasingCurve(QEasingCurve::OutCubic);
  toTop->setEndValue(page->minimum());
  toTop->start(QAbstractAnimation::DeleteWhenStopped);
}

void LibraryShell::openLibraryDestination(bool favoritesOnly) {
  libraryState_->openAsDestination(favoritesOnly);
  setActiveTab(navRole() == UserRole::teacher ? 2 : 1);
}

QCoro::Task<> LibraryShell::refreshDownloads() {
  QPointer<LibraryShell> self(this);
  QSet<QString> ids = co_await DownloadsService::getDownloadedIds();
  if (!self) co_return;
  downloadedIds_ = std::move(ids);
  if (body_->count() > 0)
    if (auto *library = qobject_cast<LibraryHomePage *>(body_->widget(0))) library->setDownloadedIds(downloadedIds_);
}

void LibraryShell::setStudentPreview(bool on) {
  studentPreview_ = on && UserRoleService::isTeacher();
  activeTab_ = 0;
  myTeacherHubSection_.reset();
  onGradePreferenceChanged();
  saveLastTab(activeTab_);
}

void LibraryShell::openMyTeacherTab() {
  if (navRole() == UserRole::teacher) {
    openers_->openBookTeacherPage();
    return;
  }
  myTeacherHubSection_ = 0;
  activeTab_ = 3;
  rebuildBody();
  saveLastTab(activeTab_);
}

void LibraryShell::saveLastTab(int index) { shell_preferences::lastMainTab.set(user_role::toStored(navRole()), index); }

QCoro::Task<> LibraryShell::loadLastSavedTab() {
  // A stored tab past the five reads as the nearest one; anything unreadable as the first.
  const qint64 stored = shell_preferences::lastMainTab.get(user_role::toStored(navRole()));
  const int saved = static_cast<int>(std::clamp<qint64>(stored, 0, 4));
  if (saved != activeTab_) {
    activeTab_ = saved;
    rebuildBody();
  }
  co_return;
}

QCoro::Task<> LibraryShell::load(bool isRefresh) {
  QPointer<LibraryShell> self(this);
  const int generation = ++loadGeneration_;
  auto stillCurrent = [self, generation] { return self && self->loadGeneration_ == generation; };
  if (!isRefresh && posts_.isEmpty()) {
    PostList cached = co_await LibraryCache::loadCachedPosts();
    QSet<QString> downloaded = co_await DownloadsService::getDownloadedIds();
    if (!stillCurrent()) co_return;
    if (!cached.isEmpty()) {
      posts_ = cached;
      downloadedIds_ = downloaded;
      favoriteIds_ = LibraryFavorites::load();
      loading_ = false;
    }
  }
  if (posts_.isEmpty()) {
    loading_ = true;
    loadError_.reset();
  }
  catalogueStateChanged();
  std::optional<QString> failure;
  PostList fetched;
  try {
    fetched = co_await catalogue_.fetchPosts(isRefresh);
  } catch (const std::exception &) {
    failure = cloud_error_text::forCurrentFailure(lcShell(), QStringLiteral("LibraryShell load"));
  }
  if (!stillCurrent()) co_return;
  if (!failure) {
    QSet<QString> downloaded = co_await DownloadsService::getDownloadedIds();
    if (!stillCurrent()) co_return;
    const bool complete = catalogue_.complete();
    if (complete || fetched.size() >= posts_.size()) posts_ = fetched;
    // Only a whole catalogue replaces the device cache; a short answer never does.
    if (complete) runDetached(LibraryCache::saveCachedPosts(fetched));
    downloadedIds_ = downloaded;
    favoriteIds_ = LibraryFavorites::load();
    loading_ = false;
    loadError_.reset();
    catalogueStateChanged();
    catalogueArrived();
    co_return;
  }
  if (posts_.isEmpty()) {
    PostList cached = co_await LibraryCache::loadCachedPosts();
    if (!stillCurrent()) co_return;
    if (!cached.isEmpty()) {
      posts_ = cached;
      downloadedIds_ = co_await DownloadsService::getDownloadedIds();
      if (!stillCurrent()) co_return;
      favoriteIds_ = LibraryFavorites::load();
      loading_ = false;
      loadError_.reset();
      catalogueStateChanged();
      catalogueArrived();
      co_return;
    }
    loadError_ = failure;
    loading_ = false;
  } else if (isRefresh) {
    SnackBar::show(QStringLiteral(u"تعذر الاتصال بالشبكة؛ يتم عرض الملفات المحفوظة أوفلاين"), SnackBarKind::error,
                   3000);
  }
  catalogueStateChanged();
}

void LibraryShell::catalogueArrived() {
  if (!posts_.isEmpty()) links_->replayPending();
}

void LibraryShell::addPostAtFront(const Post &post) {
  for (const Post &loaded : posts_)
    if (loaded.id == post.id) return;
  posts_.prepend(post);
}

QWidget *LibraryShell::buildErrorView() {
  auto *view = new QWidget;
  view->setObjectName(QStringLiteral("libraryErrorView"));
  auto *layout = new QVBoxLayout(view);
  layout->addStretch();
  auto *icon = new QLabel(view);
  icon->setObjectName(QStringLiteral("loadErrorIcon"));
  AppTheme::follow(icon, [icon] {
    icon->setPixmap(Icons::pixmap(QStringLiteral("cloud_off"), AppTheme::current().onSurfaceVariant, 56,
                                  icon->devicePixelRatioF()));
  });
  layout->addWidget(icon, 0, Qt::AlignHCenter);
  auto *title = new QLabel(QStringLiteral(u"تعذر الوصول إلى المكتبة"), view);
  setTextRole(title, TextRole::title);
  layout->addWidget(title, 0, Qt::AlignHCenter);
  auto *detail = new QLabel(loadError_.value_or(QString()), view);
  detail->setObjectName(QStringLiteral("loadErrorText"));
  layout->addWidget(detail, 0, Qt::AlignHCenter);
  auto *retry = new QPushButton(QStringLiteral(u"إعادة المحاولة"), view);
  retry->setObjectName(QStringLiteral("retryButton"));
  AppTheme::follow(
      retry, [retry] { retry->setIcon(Icons::icon(QStringLiteral("refresh"), AppTheme::current().onPrimary, 18)); });
  connect(retry, &QPushButton::clicked, this, [this] { runDetached(load(false)); });
  layout->addWidget(retry, 0, Qt::AlignHCenter);
  layout->addStretch();
  return view;
}

QWidget *LibraryShell::buildTabBody(int index) {
  const bool teacherNav = navRole() == UserRole::teacher;
  if (index == 4) return new AccountTabPage(teacherNav, this);
  if (teacherNav && index == 0) return openers_->teacherStudioTab();
  if (teacherNav && index == 1) return openers_->teacherGroupsTab();
  if (!teacherNav && index == 2) return openers_->toolsHubPage();
  if (!teacherNav && index == 3) return openers_->myTeacherTab(myTeacherHubSection_);
  if ((teacherNav && index == 3) || (!teacherNav && index == 0)) return new CommunityHomeTab(this, teacherNav);
  // The remaining tab is the library's catalogue.
  auto *library = new LibraryHomePage(posts_, favoriteIds_, downloadedIds_, libraryState_.get());
  connect(library, &LibraryHomePage::favoritesChanged, this, &LibraryShell::setFavoriteIds);
  connect(library, &LibraryHomePage::filePageClosed, this, [this] { runDetached(refreshDownloads()); });
  connect(library, &LibraryHomePage::refreshRequested, this, [this] { runDetached(load(true)); });
  library->setTeacherNav(teacherNav);
  return library;
}

void LibraryShell::setFavoriteIds(const QSet<QString> &ids) {
  favoriteIds_ = ids;
  LibraryFavorites::save(ids);
  if (body_->count() > 0)
    if (auto *library = qobject_cast<LibraryHomePage *>(body_->widget(0))) library->setFavoriteIds(favoriteIds_);
}

void LibraryShell::toggleFavorite(const QString &postId) {
  QSet<QString> ids = favoriteIds_;
  if (!ids.remove(postId)) ids.insert(postId);
  setFavoriteIds(ids);
}

void LibraryShell::openFilePage(const Post &post) {
  auto *page = new FileDetailsPage(post, posts_, favoriteIds_.contains(post.id),
                                   [guard = QPointer<LibraryShell>(this), id = post.id] {
                                     if (guard) guard->toggleFavorite(id);
                                   });
  // What the page downloaded or removed shows on the library's cards once it is closed.
  connect(page, &QObject::destroyed, this, [this] { runDetached(refreshDownloads()); });
  Navigator::root()->push(page);
}

// The library tab draws the catalogue itself; the other tabs are built again only when the
// loading or error view comes or goes in their place.
bool LibraryShell::showsCatalogue(int index) const {
  return tabsInForce()[index].counterName == QLatin1String("library");
}

LibraryShell::BodyShown LibraryShell::bodyWanted() const {
  if (loading_) return BodyShown::loading;
  return loadError_ ? BodyShown::error : BodyShown::tab;
}

void LibraryShell::catalogueStateChanged() {
  if (bodyWanted() != bodyShown_ || (bodyShown_ == BodyShown::tab && showsCatalogue(std::clamp(activeTab_, 0, 4))))
    rebuildBody();
}

void LibraryShell::rebuildBody() {
  while (body_->count() > 0) {
    QWidget *old = body_->widget(0);
    body_->removeWidget(old);
    old->deleteLater();
  }
  const int tab = std::clamp(activeTab_, 0, 4);
  QWidget *page = nullptr;
  // Until the catalogue has loaded once or failed, every tab's body waits for it.
  bodyShown_ = bodyWanted();
  if (bodyShown_ == BodyShown::loading) {
    page = new QWidget;
    page->setObjectName(QStringLiteral("libraryLoadingView"));
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    layout->addWidget(new BusyRing(40, page), 0, Qt::AlignHCenter);
    layout->addStretch();
  } else if (bodyShown_ == BodyShown::error) {
    page = buildErrorView();
  } else {
    page = buildTabBody(tab);
  }
  body_->addWidget(page);
  banner_->setVisible(UserRoleService::isTeacher() && studentPreview_);
  refreshSidebar();
  emit contentChanged();
}

void LibraryShell::refreshSidebar() {
  SidebarIdentity who;
  if (const auto &teacher = TeacherAuthService::currentProfileNotifier().value()) {
    who.teacher = SidebarTeacherProfile{json::string(teacher->raw, "claimedTeacherName"), teacher->displayName,
                                        teacher->email, teacher->photoUrl};
  }
  if (const auto &student = StudentAuthService::currentStudentNotifier().value()) {
    who.student = SidebarStudentProfile{student->displayName, student->photoUrl};
  }
  if (libraryGrade_) who.libraryGradeTitle = libraryGrade_->title;
  sidebar_->setInput(DesktopSidebarInput::forShell(navRole() == UserRole::teacher, activeTab_, who));
}

#include "moc_library_shell.cpp"
