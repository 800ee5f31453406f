// The library tab: the catalogue as a grid of file cards, narrowed by favourites, grade, term,
// kind chips and a search that narrows the grid at each keystroke; the recent searches, the
// resume-reading card and the ways to the repository of exams and books, a book request and, for
// a teacher, publishing a note. Its filters and records live in the shell's library state, so
// that they stay while the tabs change and the page is built again.
#pragma once
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "library/library_search_index.h"
#include "library/post.h"
#include "library_screens/library_page_state.h"

class ChoiceChips;
class LibraryGridModel;
class LibraryGridView;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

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
  // A page over the shell's library state, which outlives it.
  LibraryHomePage(PostList posts, QSet<QString> favoriteIds, QSet<QString> downloadedIds, LibraryPageState *state,
                  QWidget *parent = nullptr);
  // A page with a state of its own, on one grade or on all.
  LibraryHomePage(PostList posts, QSet<QString> favoriteIds, QSet<QString> downloadedIds,
                  std::optional<QString> gradeId, QWidget *parent = nullptr);
  ~LibraryHomePage() override;

  static const QStringList &kinds();
  // The kinds offered for the files of the chosen grade and term (the favourites, the kind and
  // the search do not narrow them): "الكل" and every kind a file there is of.
  static QStringList availableKinds(const PostList &posts, const LibraryFilter &filter);

  const LibraryFilter &filter() const { return state_->filter(); }
  void setKind(const QString &kind);
  // A grade shows its header (its files, the book request, its terms); none shows the grade row.
  void setGrade(const std::optional<QString> &gradeId);
  // A teacher's library offers publishing a note of their own.
  void setTeacherNav(bool teacher);
  void openRepository(int initialSection = 0);
  void setSearchText(const QString &text);  // narrows the grid at once
  // A search sent from the keyboard or picked from the history: shown and kept first in it.
  void applySearchQuery(const QString &query);
  int shownCount() const { return static_cast<int>(shown_.size()); }
  void openPost(const Post &post);
  // Adds the file to the favourites or takes it out, as its card's heart does.
  void toggleFavorite(const QString &postId);
  // The favourites as changed elsewhere (a file page opened from a link, the repository).
  void setFavoriteIds(const QSet<QString> &ids);
  void setDownloadedIds(const QSet<QString> &ids);

 signals:
  void favoritesChanged(const QSet<QString> &ids);
  // A file page opened from here was closed: what it downloaded or removed may show on the cards.
  void filePageClosed();
  // The grid was pulled down past its top: the catalogue should be fetched again.
  void refreshRequested();

 private:
  void build();
  void rebuildHeader();
  void rebuildResumeCard();
  void rebuildRecentSearches();
  void rebuildGradeArea();
  void rebuildKinds();
  void rebuild();
  void widenFilters(bool leaveFavorites, bool clearSearch);
  void setTerm(const QString &term);
  QWidget *emptyState();
  void openLastRead();

  PostList posts_;
  QList<qsizetype> newestFirst_;
  LibrarySearchIndex searchIndex_{posts_};
  QSet<QString> favorites_;
  QSet<QString> downloaded_;
  std::unique_ptr<LibraryPageState> ownState_;  // only for a page without a shell
  LibraryPageState *state_ = nullptr;
  bool teacher_ = false;
  QList<qsizetype> shown_;  // rows of posts_
  QVBoxLayout *headerSlot_ = nullptr;
  QVBoxLayout *resumeSlot_ = nullptr;
  QVBoxLayout *recentSlot_ = nullptr;
  QVBoxLayout *kindSlot_ = nullptr;
  QLineEdit *search_ = nullptr;
  QWidget *termRow_ = nullptr;
  QWidget *termStrip_ = nullptr;  // the term row inside its sideways strip
  ChoiceChips *kindRow_ = nullptr;
  QStringList shownKinds_;
  QWidget *gradeArea_ = nullptr;
  QLabel *resultTitle_ = nullptr;
  QPushButton *reset_ = nullptr;
  QLabel *count_ = nullptr;
  QPushButton *favoritesPill_ = nullptr;
  LibraryGridModel *model_ = nullptr;
  LibraryGridView *grid_ = nullptr;
  QScrollArea *page_ = nullptr;  // the whole page, which scrolls
  QStackedWidget *results_ = nullptr;
  QWidget *empty_ = nullptr;
};
