// The searches a person sent from the library's search field or picked again from its history
// ("recent_searches", the signed-in account's own): newest first, each once, at most eight. What
// is only typed is never kept, nor a search of fewer than two letters.
#pragma once
#include <QStringList>

class RecentSearches {
 public:
  static constexpr int mostKept = 8;
  static constexpr int fewestLetters = 2;

  // The stored searches; a value of another kind is kept aside and reads as none.
  static QStringList load();
  // The list with the query (without its outer spaces) first and its older place dropped, as
  // stored; the list unchanged when the query is too short to keep.
  static QStringList save(const QString &query, const QStringList &current);
  static void clear();
};
