// The library tab: the catalogue as a grid of file cards, narrowed by favourites, grade, term,
// kind chips and a search that narrows the grid at each keystroke; the resume-reading card and the
// ways to the downloads and the repository of exams and books.
#pragma once
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "library/library_search_index.h"
#include "library/post.h"

class LibraryGridModel;
class LibraryGridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

struct LibraryFilter {
  std::optional<QString> gradeId;
  QString term = QStringLiteral(u"الكل");
  QString kind = QStringLiteral(u"الكل");
  QString query;
  bool favoritesOnly = false;
};

// The files to show, newest first.
PostList filteredPosts(const PostList &posts, const LibraryFilter &filter, const QSet<QString> &favoriteIds);
// The same as places in `posts`, whose newest-first order and search index are made once per
// catalogue (a keystroke then neither sorts nor copies files).
QList<qsizetype> filteredRows(const PostList &posts, const QList<qsizetype> &newestFirst,
                              const LibrarySearchIndex &index, const LibraryFilter &filter,
                              const QSet<QString> &favoriteIds);

class LibraryHomePage : public QWidget {
  Q_OBJECT
 public:
  LibraryHomePage(PostList posts, QSet<QString> favoriteIds, QSet<QString> downloadedIds,
                  std::optional<QString> gradeId, QWidget *parent = nullptr);

  static const QStringList &kinds();
  const LibraryFilter &filter() const { return filter_; }
  void setKind(const QString &kind);
  // A grade shows its header (its files, the book request, its terms); none shows the grade row.
  void setGrade(const std::optional<QString> &gradeId);
  // A teacher's library offers publishing a note of their own.
  void setTeacherNav(bool teacher);
  void openRepository(int initialSection = 0);
  void setSearchText(const QString &text);  // narrows the grid at once
  int shownCount() const { return static_cast<int>(shown_.size()); }
  void openPost(const Post &post);
  // Adds the file to the favourites or takes it out, as its card's heart does.
  void toggleFavorite(const QString &postId);

 signals:
  void favoritesChanged(const QSet<QString> &ids);
  void downloadsRequested();

 private:
  void widenFilters(bool leaveFavorites, bool clearSearch);
  void rebuild();
  void rebuildGradeArea();
  // The quick pills' line icons, in the colour of their text in the mode on screen.
  void drawPillIcons();
  void favoritesEdited();
  QWidget *emptyState();

  PostList posts_;
  QList<qsizetype> newestFirst_;
  LibrarySearchIndex searchIndex_{posts_};
  QSet<QString> favorites_;
  QSet<QString> downloaded_;
  LibraryFilter filter_;
  QList<qsizetype> shown_;  // rows of posts_
  QLineEdit *search_ = nullptr;
  QWidget *resume_ = nullptr;
  QWidget *kindRow_ = nullptr;
  QWidget *termRow_ = nullptr;
  QWidget *termStrip_ = nullptr;  // the term row inside its sideways strip
  QWidget *gradeArea_ = nullptr;
  QWidget *publish_ = nullptr;
  QLabel *count_ = nullptr;
  QPushButton *favoritesPill_ = nullptr;
  QPushButton *repositoryPill_ = nullptr;
  LibraryGridModel *model_ = nullptr;
  LibraryGridView *grid_ = nullptr;
  QStackedWidget *results_ = nullptr;
  QWidget *empty_ = nullptr;
};
