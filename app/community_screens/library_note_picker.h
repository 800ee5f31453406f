// The sheet in which a teacher picks a library file (a note) to attach to a post: the
// teacher's own files when the library knows any, else every file, with a search.
#pragma once
#include <QCoroTask>
#include <optional>

#include "library/post.h"

class LibraryNotePicker {
 public:
  static PostList offeredFiles(const PostList &library, const QString &teacherName);
  static bool matches(const Post &file, const QString &query);
  static QCoro::Task<std::optional<Post>> show(QWidget *context, const PostList &library, const QString &teacherName);
};
