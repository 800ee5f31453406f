#include "library/library_search_index.h"

#include <QStringMatcher>
#include <algorithm>

void LibrarySearchIndex::prepare() const {
  if (laid_) return;
  laid_ = true;
  const PostList &posts = *posts_;
  qsizetype length = 0;
  for (const Post &p : posts) length += p.searchIndex().size() + 1;
  text_.reserve(length);
  starts_.reserve(static_cast<size_t>(posts.size()) + 1);
  for (const Post &p : posts) {
    starts_.push_back(text_.size());
    // A searchable form has its white space folded to single spaces, so no query (folded the
    // same way) reaches across the line end into the next file.
    text_ += p.searchIndex();
    text_ += QLatin1Char('\n');
  }
  starts_.push_back(text_.size());
}

std::vector<bool> LibrarySearchIndex::rowsContaining(const QString &query) const {
  const size_t rows = static_cast<size_t>(size());
  if (query.isEmpty()) return std::vector<bool>(rows, true);
  std::vector<bool> hits(rows, false);
  if (query.contains(QLatin1Char('\n'))) return hits;
  prepare();
  const QStringMatcher matcher(query);
  const QStringView text(text_);
  // One letter is found by the vectorised search for a character, which is several times
  // faster over a long text than a matcher's skip table of one.
  const bool oneLetter = query.size() == 1;
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype at = oneLetter ? text.indexOf(query.front(), from) : matcher.indexIn(text, from);
    if (at < 0) break;
    // The row whose form holds the match; the search goes on at the next row's start.
    const auto next = std::upper_bound(starts_.begin(), starts_.end(), at);
    const size_t row = static_cast<size_t>(next - starts_.begin()) - 1;
    hits[row] = true;
    from = *next;
  }
  return hits;
}
