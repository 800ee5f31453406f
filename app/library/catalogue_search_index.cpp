#include "library/catalogue_search_index.h"

#include <algorithm>
#include <numeric>

namespace {
// A pair of neighbouring characters, or one character alone (above every pair), as one key.
quint64 pairKey(QChar a, QChar b) { return static_cast<quint64>(a.unicode()) << 16 | b.unicode(); }
quint64 singleKey(QChar c) { return quint64(1) << 32 | c.unicode(); }
}  // namespace

CatalogueSearchIndex::CatalogueSearchIndex(const PostList &posts) : size_(posts.size()) {
  std::vector<quint64> keys;
  for (int position = 0; position < static_cast<int>(posts.size()); ++position) {
    const QString &text = posts.at(position).searchIndex();
    keys.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
      keys.push_back(singleKey(text.at(i)));
      if (i + 1 < text.size()) keys.push_back(pairKey(text.at(i), text.at(i + 1)));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (quint64 key : keys) postings_[key].push_back(position);
  }
}

std::vector<int> CatalogueSearchIndex::candidates(const QString &normalizedQuery) const {
  if (normalizedQuery.isEmpty()) {
    std::vector<int> all(static_cast<size_t>(size_));
    std::iota(all.begin(), all.end(), 0);
    return all;
  }
  static const std::vector<int> none;
  const std::vector<int> *rarest = nullptr;
  const auto consider = [&](quint64 key) {
    const auto found = postings_.constFind(key);
    const std::vector<int> *list = found == postings_.constEnd() ? &none : &*found;
    if (!rarest || list->size() < rarest->size()) rarest = list;
  };
  if (normalizedQuery.size() == 1) consider(singleKey(normalizedQuery.at(0)));
  for (qsizetype i = 0; i + 1 < normalizedQuery.size(); ++i) consider(pairKey(normalizedQuery.at(i), normalizedQuery.at(i + 1)));
  return *rarest;
}
