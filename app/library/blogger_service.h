// Loads the library catalogue from its sources in order, each tried only when the ones before
// it gave too little: a fresh device cache, the catalogue file on the maker's web host (when
// its address is set), the catalogue documents in the cloud, then the stale cache or the
// backup catalogue.
#pragma once
#include <QCoroTask>

#include "library/post.h"

class BloggerService {
 public:
  // True when the last result came from a source that vouches for the whole catalogue.
  bool complete() const { return complete_; }
  // Throws std::runtime_error("تعذر تحميل محتوى المكتبة") when no source gives a file.
  QCoro::Task<PostList> fetchPosts(bool forceRefresh = false);

 private:
  QCoro::Task<PostList> fetchFromEdgeCatalog();
  bool complete_ = false;
};
