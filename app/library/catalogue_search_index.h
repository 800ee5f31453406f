// Which files of a catalogue can hold a search text: for each character, and each pair of
// neighbouring characters, of the files' searchable form, the files that have it. A keystroke
// then tests only the files that hold the query's rarest pair (or its one character) instead of
// every file of the catalogue; the test itself stays the same substring check.
#pragma once
#include <QHash>
#include <QString>
#include <vector>

#include "library/post.h"

class CatalogueSearchIndex {
 public:
  CatalogueSearchIndex() = default;
  explicit CatalogueSearchIndex(const PostList &posts);

  // How many files it was built over.
  qsizetype size() const { return size_; }
  // Positions (ascending) of the files whose searchable form may contain the normalised query:
  // every file that does, and maybe a few that do not. All of them for an empty query.
  std::vector<int> candidates(const QString &normalizedQuery) const;

 private:
  qsizetype size_ = 0;
  QHash<quint64, std::vector<int>> postings_;
};
