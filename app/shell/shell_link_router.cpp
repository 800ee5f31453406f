#include "shell/shell_link_router.h"

#include <QTimer>
#include <QVariant>
#include <utility>

#include "community_screens/community_widgets.h"
#include "community_screens/teachers_community_feed_page.h"
#include "library/post.h"
#include "online_exam_screens/online_exam_take_route.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/documents.h"
#include "platform/core/detached_task.h"
#include "platform/ui/app_theme.h"
#include "shell/shell_log.h"
#include "shell/about_dialog.h"
#include "shell/deep_link_route.h"
#include "shell/library_shell.h"
#include "shell/notification_bell_button.h"
#include "shell/screen_openers.h"
#include "shell/privacy_policy_page.h"
#include "shell/root_screen.h"
#include "services_ui/app_files_channel.h"
#include "services/in_app_notification_service.h"

namespace {

QString nonBlank(const std::optional<QString> &text) { return text ? text->trimmed() : QString(); }

QString cutAtQuery(const QString &address) {
  const qsizetype q = address.indexOf(QLatin1Char('?'));
  return q < 0 ? address : address.left(q);
}

QString httpsFirst(QString address) {
  const qsizetype at = address.indexOf(QLatin1String("http://"));
  if (at >= 0) address.replace(at, 7, QStringLiteral("https://"));
  return address;
}

std::optional<Post> findLoaded(const PostList &posts, const std::optional<QString> &postId,
                               const std::optional<QString> &address) {
  if (postId && !postId->isEmpty()) {
    for (const Post &post : posts)
      if (post.id == *postId || post.id.endsWith(*postId)) return post;
  }
  if (address && !address->isEmpty()) {
    const QString wanted = httpsFirst(cutAtQuery(*address));
    for (const Post &post : posts)
      if (post.articleUrl == *address || cutAtQuery(httpsFirst(post.articleUrl)) == wanted) return post;
  }
  return std::nullopt;
}

QCoro::Task<std::optional<Post>> fetchFromCloud(std::optional<QString> postId, std::optional<QString> address) {
  try {
    QString docId;
    if (address) docId = cutAtQuery(address->section(QLatin1Char('/'), -1).remove(QStringLiteral(".html")));
    std::optional<DocumentSnapshot> read;
    if (!docId.isEmpty()) read = co_await Cloud::documents().doc(QStringLiteral("posts/") + docId).get();
    if ((!read || !read->exists) && postId && !postId->isEmpty())
      read = co_await Cloud::documents().doc(QStringLiteral("posts/") + *postId).get();
    if (read && read->exists && !read->data.empty()) co_return Post::fromJson(read->data);
  } catch (const std::exception &e) {
    qCWarning(lcShell).noquote() << QStringLiteral("Direct post fetch from Firestore error: ") +
                                        QString::fromUtf8(e.what());
  }
  co_return std::nullopt;
}

}  // namespace

QCoro::Task<> ShellLinkRouter::initDeepLinks() {
  try {
    const QVariant answer = co_await AppFilesChannel::invokeMethod(QStringLiteral("getInitialLink"), {});
    const QString link = answer.toString();
    if (!link.isEmpty()) handleDeepLink(link);
  } catch (const std::exception &e) {
    qCWarning(lcShell).noquote() << QStringLiteral("ShellLinkRouter initDeepLinks error: ") +
                                        QString::fromUtf8(e.what());
  }
}

void ShellLinkRouter::handleDeepLink(const QString &link) {
  const DeepLinkRoute route = deep_link::route(link, deep_link::makerDomains());
  switch (route.kind) {
    case DeepLinkRoute::Kind::none:
      return;
    case DeepLinkRoute::Kind::onlineExam:
      navigateToOnlineExam(route.examId, route.shareCode);
      return;
    case DeepLinkRoute::Kind::academy:
      openTeacherAcademyPortal(route.teacherSlug, route.studentCode, route.initialTool);
      return;
    case DeepLinkRoute::Kind::privacy:
      if (shell_) QTimer::singleShot(0, shell_, [this] { openPrivacyPolicy(); });
      return;
    case DeepLinkRoute::Kind::libraryFile:
      runDetached(navigateFromNotification(route.postId, route.address));
      return;
  }
}

QCoro::Task<> ShellLinkRouter::navigateFromNotification(std::optional<QString> postId, std::optional<QString> address) {
  QPointer<LibraryShell> shell = shell_;
  if (!shell) co_return;
  if (shell->posts().isEmpty()) {
    pendingNotification_ = true;
    pendingNotificationPostId_ = postId;
    pendingNotificationUrl_ = address;
    co_return;
  }
  std::optional<Post> post = findLoaded(shell->posts(), postId, address);
  if (!post && (postId || address)) {
    post = co_await fetchFromCloud(postId, address);
    if (post && shell) shell->addPostAtFront(*post);
  }
  if (post && shell) openPost(*post);
}

void ShellLinkRouter::replayPending() {
  if (!pendingNotification_ || !shell_) return;
  pendingNotification_ = false;
  const auto postId = std::exchange(pendingNotificationPostId_, std::nullopt);
  const auto address = std::exchange(pendingNotificationUrl_, std::nullopt);
  QTimer::singleShot(0, shell_, [this, postId, address] { runDetached(navigateFromNotification(postId, address)); });
}

void ShellLinkRouter::openPost(const Post &post) {
  if (shell_) shell_->openFilePage(post);
}

void ShellLinkRouter::openTeacherAcademyPortal(const std::optional<QString> &teacherSlug,
                                               const std::optional<QString> &studentCode,
                                               const std::optional<QString> &initialTool) {
  if (!shell_) return;
  QTimer::singleShot(0, shell_, [teacherSlug, studentCode, initialTool] {
    ShellScreenOpeners::openAcademyPortal(teacherSlug, studentCode, initialTool);
  });
}

void ShellLinkRouter::navigateToOnlineExam(const std::optional<QString> &examId,
                                           const std::optional<QString> &shareCode) {
  if (nonBlank(examId).isEmpty() && nonBlank(shareCode).isEmpty()) return;
  if (!shell_ || examNavigationScheduled_) return;
  examNavigationScheduled_ = true;
  QTimer::singleShot(0, shell_, [this, examId, shareCode] {
    examNavigationScheduled_ = false;
    runDetached(online_exam_take_route::openFound(examId, shareCode));
  });
}

void ShellLinkRouter::initNotifications() {
  InboxHooks &hooks = InAppNotificationService::hooks();
  // Activity raises no system notification on the desktop.
  hooks.onActivityAlert = [](const ActivityAlert &) {};
  QPointer<LibraryShell> shell = shell_;
  community_ui::teacherPageOpener() = [shell](QWidget *, const QString &teacherName) {
    if (shell) shell->openers().openTeacherPage(teacherName);
  };
  community_ui::notificationBellMaker() = [](QWidget *parent) -> QWidget * {
    return new NotificationBellButton(AppTheme::current().onSurface, 21, parent);
  };
  hooks.onActivityOpen = [shell, this](QWidget *, std::optional<QString> postId, std::optional<QString> teacherName,
                                       QString type) {
    if (shell) openTeacherActivityFromNotification(std::move(postId), std::move(teacherName), type);
  };
}

void ShellLinkRouter::openTeacherActivityFromNotification(std::optional<QString> targetPostId,
                                                          const std::optional<QString> &teacherName,
                                                          const std::optional<QString> &type) {
  if (!shell_) return;
  const QString kind = type.value_or(QString());
  const QString teacher = nonBlank(teacherName);
  if ((kind == QLatin1String("testimonial") || kind == QLatin1String("profile_like")) && !teacher.isEmpty()) {
    shell_->openers().openTeacherPage(teacher, kind == QLatin1String("testimonial") ? 3 : 0);
    return;
  }
  if (nonBlank(targetPostId).isEmpty()) return;
  FeedPageOptions options;
  options.posts = shell_->posts();
  options.favoriteIds = shell_->favoriteIds();
  options.targetPostId = *targetPostId;
  options.openComments = kind == QLatin1String("comment");
  options.embedded = false;
  root_screen::push(new TeachersCommunityFeedPage(options));
}

void ShellLinkRouter::openPrivacyPolicy() {
  if (!shell_) return;
  root_screen::push(new PrivacyPolicyPage);
}

void ShellLinkRouter::showAboutDialog() {
  if (!shell_) return;
  QPointer<LibraryShell> shell = shell_;
  AboutDialog::show(shell_, [this, shell] {
    if (shell) openPrivacyPolicy();
  });
}
