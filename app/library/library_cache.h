// The catalogue kept on the device: the cache file with the last complete catalogue and the
// time it was written, else the backup catalogue among the assets.
#pragma once
#include <QCoroTask>

#include "library/post.h"

class LibraryCache {
 public:
  // Fewer files than this never replace a catalogue, nor count as a whole one.
  static constexpr int kTrustedMinimum = 500;

  static QString cacheFilePath();
  // Written less than two hours ago, at least 1,024 bytes long.
  static QCoro::Task<bool> isCacheFresh();
  // The cache's files, else the backup's, else none; never fails. A cache file that cannot be
  // read is moved aside (kept for inspection, never deleted) and the backup serves.
  static QCoro::Task<PostList> loadCachedPosts();
  // Writes a catalogue of at least 500 files, newest first, then its time; never fails.
  static QCoro::Task<> saveCachedPosts(PostList posts);
};
