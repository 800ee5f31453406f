// The home screen: the sidebar beside a content pane with the five tabs of the role. A
// teacher gets the teacher tabs and may preview the student tabs. The shell loads the library
// catalogue once, remembers the last tab per role and follows role and grade changes. While the
// catalogue loads, or when it failed, only the library tab shows so; the other tabs work.
#pragma once
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>
#include <optional>

#include "library/blogger_service.h"
#include "library/post.h"
#include "services/grade_option.h"
#include "services/user_role.h"

class QStackedWidget;
class QLabel;
class DesktopSidebar;
class ShellScreenOpeners;
class ShellLinkRouter;
class LibraryPageState;

struct ShellTab {
  QString label;
  QString counterName;
  QString icon;
};

class LibraryShell : public QWidget {
  Q_OBJECT
 public:
  explicit LibraryShell(QWidget *parent = nullptr);
  ~LibraryShell() override;

  static const QList<ShellTab> &teacherTabs();
  static const QList<ShellTab> &studentTabs();

  int activeTab() const { return activeTab_; }
  UserRole navRole() const;
  bool isLoading() const { return loading_; }
  std::optional<QString> loadError() const { return loadError_; }
  const PostList &posts() const { return posts_; }
  const QSet<QString> &favoriteIds() const { return favoriteIds_; }
  int downloadedCount() const { return static_cast<int>(downloadedIds_.size()); }
  // The library tab of the tabs shown as a place to go to: only the favourites or the whole
  // library, every grade, term and kind (the search stays).
  void openLibraryDestination(bool favoritesOnly = false);
  void openLibraryFavorites() { openLibraryDestination(true); }
  // The library tab's filters, recent searches and last-read record, kept while the shell lives.
  LibraryPageState &libraryState() { return *libraryState_; }
  // The library's page of one file, over the loaded catalogue, with the shell's favourites.
  void openFilePage(const Post &post);
  void setFavoriteIds(const QSet<QString> &ids);
  void toggleFavorite(const QString &postId);
  // A file found outside the loaded catalogue joins it at the front, once.
  void addPostAtFront(const Post &post);
  std::optional<GradeDef> libraryGrade() const { return libraryGrade_; }
  bool studentPreview() const { return studentPreview_; }

  void selectTab(int index);
  void setActiveTab(int index);
  // The other tab set on its first tab, which becomes the tab it remembers.
  void setStudentPreview(bool on);
  // Booking a teacher: a teacher's booking page; the student tabs' my-teacher tab on its first
  // section, whichever section the hub was left on. A shortcut, not a tab chosen: it is
  // remembered as the last tab but not counted as a tab opened.
  void openMyTeacherTab();
  QCoro::Task<> load(bool isRefresh = false);
  // The downloaded files read again; the library's cards follow.
  QCoro::Task<> refreshDownloads();
  // The screen openers and tool tabs of this shell.
  ShellScreenOpeners &openers() { return *openers_; }
  // The link and notification router of this shell.
  ShellLinkRouter &links() { return *links_; }

 signals:
  void contentChanged();

 private:
  const QList<ShellTab> &tabsInForce() const;
  void saveLastTab(int index);
  QCoro::Task<> loadLastSavedTab();
  void onGradePreferenceChanged();
  enum class BodyShown { loading, error, tab };
  bool showsCatalogue(int index) const;
  BodyShown bodyWanted() const;
  void catalogueStateChanged();
  void rebuildBody();
  QWidget *buildTabBody(int index);
  QWidget *buildErrorView();
  void refreshSidebar();

  int activeTab_ = 0;
  BodyShown bodyShown_ = BodyShown::loading;
  bool studentPreview_ = false;
  // The section the my-teacher tab opens on while it stays the tab shown; none lets the hub choose.
  std::optional<int> myTeacherHubSection_;
  std::optional<UserRole> lastRole_;
  std::optional<GradeDef> libraryGrade_;
  PostList posts_;
  QSet<QString> favoriteIds_;
  QSet<QString> downloadedIds_;
  bool loading_ = true;
  std::optional<QString> loadError_;
  BloggerService catalogue_;
  int loadGeneration_ = 0;

  void catalogueArrived();

  std::unique_ptr<LibraryPageState> libraryState_;
  std::unique_ptr<ShellScreenOpeners> openers_;
  std::unique_ptr<ShellLinkRouter> links_;
  DesktopSidebar *sidebar_ = nullptr;
  QWidget *banner_ = nullptr;
  QStackedWidget *body_ = nullptr;
};
