// The catalogue kept on the device: the cache file, else the backup catalogue in the assets.
#pragma once
#include <QCoroTask>

#include "library/post.h"

class LibraryCache {
 public:
  static QString cacheFilePath();
  // Never fails: an unreadable source is one debug line and the next source is tried.
  static QCoro::Task<PostList> loadCachedPosts();
  static PostList parseCatalogue(const QByteArray &bytes, const QString &source);
};
