/*
 * Keeps the search history as one stored list of texts: reading cuts it to the limit, and saving
 * moves a query to the front and writes the whole list back.
 */
#include "library/recent_searches.h"

#include "library/library_preference_keys.h"
#include "platform/core/preference_aside.h"

QStringList RecentSearches::load() {
  return preference_aside::readTextList({library_preferences::recentSearches.storedKey(),
                                         QStringLiteral("RecentSearches"),
                                         preference_aside::noticeAbout(QStringLiteral(u"سجل البحث في المكتبة"))})
      .mid(0, mostKept);
}

QStringList RecentSearches::save(const QString &query, const QStringList &current) {
  const QString kept = query.trimmed();
  if (kept.size() < fewestLetters) return current;
  QStringList list = current;
  // removeOne drops a single exact match, which is enough while current holds each query once.
  list.removeOne(kept);
  list.prepend(kept);
  list = list.mid(0, mostKept);
  library_preferences::recentSearches.set(list);
  return list;
}

void RecentSearches::clear() { library_preferences::recentSearches.remove(); }
