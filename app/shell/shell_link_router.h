// The one place that turns an outside request into a screen: links (exam, academy, privacy,
// library file) and taps on inbox entries. Screens not in this build open their titled pages.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <optional>

class LibraryShell;
struct Post;

class ShellLinkRouter {
 public:
  explicit ShellLinkRouter(LibraryShell *shell) : shell_(shell) {}

  QCoro::Task<> initDeepLinks();
  void handleDeepLink(const QString &link);
  QCoro::Task<> navigateFromNotification(std::optional<QString> postId, std::optional<QString> address);
  void openPost(const Post &post);
  void openTeacherAcademyPortal(const std::optional<QString> &teacherSlug = std::nullopt,
                                const std::optional<QString> &studentCode = std::nullopt,
                                const std::optional<QString> &initialTool = std::nullopt);
  void navigateToOnlineExam(const std::optional<QString> &examId, const std::optional<QString> &shareCode);
  // Installs the inbox's alert and open hooks for this shell.
  void initNotifications();
  void openTeacherActivityFromNotification(std::optional<QString> targetPostId,
                                           const std::optional<QString> &teacherName,
                                           const std::optional<QString> &type);
  void openPrivacyPolicy();
  void showAboutDialog();

  // The shell calls this once its catalogue has arrived: a file asked for earlier opens now.
  void replayPending();

 private:
  QPointer<LibraryShell> shell_;
  std::optional<QString> pendingNotificationPostId_;
  std::optional<QString> pendingNotificationUrl_;
  bool pendingNotification_ = false;
  bool examNavigationScheduled_ = false;
};
