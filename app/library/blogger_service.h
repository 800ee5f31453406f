// Loads the library catalogue from its sources in order, each tried only when the ones before
// it gave too little: a fresh device cache, the catalogue file on the maker's web host (when
// its address is set), the catalogue documents in the cloud, the Blogger feed (when its blog id
// is set), then the stale cache or the backup catalogue.
#pragma once
#include <QCoroTask>

#include "library/post.h"

class BloggerService {
 public:
  // True when the last result came from a source that vouches for the whole catalogue.
  bool complete() const { return complete_; }
  // Throws std::runtime_error("تعذر تحميل محتوى المكتبة") when no source gives a file.
  QCoro::Task<PostList> fetchPosts(bool forceRefresh = false);

  // One feed page's JSON object: a leading "//" line and a callback wrapper are taken off.
  static std::optional<Json> decodeFeedPage(const QString &text);

 private:
  QCoro::Task<PostList> fetchFromEdgeCatalog();
  // The feed's records when it was read to its end or gave 500 files; throws on a failed page.
  QCoro::Task<std::optional<PostList>> fetchFromBloggerFeed();
  bool complete_ = false;
};
