// The searchable forms of a whole catalogue laid end to end in one text, so a keystroke's
// search is one scan of contiguous memory instead of a search inside every file's own text.
// The text is laid by prepare() or, failing that, by the first search; laying it also fills the
// files' own memos.
#pragma once
#include <QString>
#include <vector>

#include "library/post.h"

class LibrarySearchIndex {
 public:
  // The list must outlive the index and stay unchanged; a file's row is its place in the list.
  explicit LibrarySearchIndex(const PostList &posts) : posts_(&posts) {}

  qsizetype size() const { return posts_->size(); }
  // For each row, whether its searchable form contains the (normalised) query; an empty query
  // matches every row.
  std::vector<bool> rowsContaining(const QString &normalizedQuery) const;
  // Lays the text now (once), so that the first keystroke does not pay for it.
  void prepare() const;

 private:
  const PostList *posts_;
  mutable bool laid_ = false;
  mutable QString text_;                   // each form followed by a line end, which no query holds
  mutable std::vector<qsizetype> starts_;  // where each row's form starts, and the end of the text
};
