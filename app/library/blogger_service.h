// Loads the library catalogue. The live sources (the catalogue file, the cloud chunks, the
// feed) come with the library itself; on its own this loader answers from the device: the
// catalogue cache or the backup catalogue.
#pragma once
#include <QCoroTask>

#include "library/post.h"

class BloggerService {
 public:
  // True when the last fetch came live from a network source.
  bool lastFetchWasLive() const { return live_; }
  // Throws std::runtime_error("تعذر تحميل محتوى المكتبة") when no source gives a file.
  QCoro::Task<PostList> fetchPosts(bool forceRefresh = false);

 private:
  bool live_ = false;
};
