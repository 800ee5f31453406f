// What the library tab keeps while the home shell lives, whichever tab is shown meanwhile and
// however often its page is built again: its filters, the recent searches, the file read last
// and whether its card was closed. The shell owns it; every library page it builds works on it.
#pragma once
#include <QString>
#include <QStringList>
#include <optional>

struct LibraryFilter {
  std::optional<QString> gradeId;
  QString term = QStringLiteral(u"الكل");
  QString kind = QStringLiteral(u"الكل");
  QString query;
  bool favoritesOnly = false;

  // Favourites only, a grade, a term, a kind or a search: anything that narrows the catalogue.
  bool narrows() const;
};

// The file the reader had open last, when it can be resumed.
struct LastReadRecord {
  QString title;
  QString path;
  qint64 page = 1;
  qint64 total = 1;

  // The page over the total, within 0 and 1 (0 for a total below 1), and that in whole percents.
  double progress() const;
  int percent() const;
};

class LibraryPageState {
 public:
  const LibraryFilter &filter() const { return filter_; }
  LibraryFilter &editFilter() { return filter_; }
  // The library as a place to go to: the favourites or the whole library, every grade, term and
  // kind; the search stays.
  void openAsDestination(bool favoritesOnly);
  // The grade the tab shows when the preferred grade (or the role) changes: the preferred
  // grade's for a student, none for a teacher.
  void followGrade(const std::optional<QString> &gradeId) { filter_.gradeId = gradeId; }
  // Every grade, term and kind again; the favourites left or the search emptied when asked.
  void widenFilters(bool leaveFavorites, bool clearSearch);

  const QStringList &recentSearches() const { return recentSearches_; }
  void loadRecentSearches();
  void saveSearchQuery(const QString &query);
  void clearRecentSearches();

  // Read again from what the reader stored: a record with a title and a path whose file is
  // still there and that has more than one page, else none. A failure keeps the record shown.
  void loadLastRead();
  const std::optional<LastReadRecord> &lastRead() const { return lastRead_; }
  bool resumeCardDismissed() const { return resumeCardDismissed_; }
  void dismissResumeCard() { resumeCardDismissed_ = true; }

 private:
  LibraryFilter filter_;
  QStringList recentSearches_;
  std::optional<LastReadRecord> lastRead_;
  bool resumeCardDismissed_ = false;  // until the shell is made again; never stored
};
