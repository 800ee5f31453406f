/*
 * Both filter resets drop grade, term and kind together and differ only in what they do with
 * favourites and the query. The searches and the last-read record are copies of what the stores
 * hold, refreshed by the load methods. Nothing here signals a change, so the caller redraws its
 * page.
 */
#include "library_screens/library_page_state.h"

#include <QFileInfo>
#include <algorithm>

#include "library/library_preference_keys.h"
#include "library/recent_searches.h"
#include "library_screens/library_screens_log.h"
#include "platform/core/log.h"

namespace {
// Has to equal the defaults of term and kind in LibraryFilter, or a fresh filter would count as
// narrowing.
const QString kAnyChoice = QStringLiteral(u"الكل");
}  // namespace

bool LibraryFilter::narrows() const {
  return favoritesOnly || gradeId || term != kAnyChoice || kind != kAnyChoice || !query.trimmed().isEmpty();
}

double LastReadRecord::progress() const {
  if (total < 1) return 0.0;
  return std::clamp(static_cast<double>(page) / static_cast<double>(total), 0.0, 1.0);
}

// Cut down, not rounded: page 2 of 3 gives 66. Floating point can cost one more, as page 29 of 100
// gives 28. 100 appears once the page reaches the total.
int LastReadRecord::percent() const { return static_cast<int>(progress() * 100); }

void LibraryPageState::openAsDestination(bool favoritesOnly) {
  filter_.favoritesOnly = favoritesOnly;
  filter_.gradeId.reset();
  filter_.term = kAnyChoice;
  filter_.kind = kAnyChoice;
}

void LibraryPageState::widenFilters(bool leaveFavorites, bool clearSearch) {
  if (leaveFavorites) filter_.favoritesOnly = false;
  filter_.gradeId.reset();
  filter_.term = kAnyChoice;
  filter_.kind = kAnyChoice;
  if (clearSearch) filter_.query.clear();
}

void LibraryPageState::loadRecentSearches() { recentSearches_ = RecentSearches::load(); }

void LibraryPageState::saveSearchQuery(const QString &query) {
  recentSearches_ = RecentSearches::save(query, recentSearches_);
}

void LibraryPageState::clearRecentSearches() {
  RecentSearches::clear();
  recentSearches_.clear();
}

void LibraryPageState::loadLastRead() {
  try {
    LastReadRecord record{library_preferences::lastReadTitle.get(), library_preferences::lastReadPath.get(),
                          library_preferences::lastReadPage.get(), library_preferences::lastReadTotal.get()};
    if (!record.title.isEmpty() && !record.path.isEmpty() && QFileInfo(record.path).isFile() && record.total > 1) {
      lastRead_ = record;
    } else {
      lastRead_.reset();
    }
  } catch (...) {
    // Any failure of the store: the record shown stays; nothing for the user to do.
    qCWarning(lcLibraryScreens).noquote()
        << QStringLiteral("LibraryPageState loadLastRead error: ") + logging::describe(std::current_exception());
  }
}
