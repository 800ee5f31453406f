#include "library/blogger_service.h"

#include <stdexcept>

#include "library/library_cache.h"

QCoro::Task<PostList> BloggerService::fetchPosts(bool forceRefresh) {
  Q_UNUSED(forceRefresh);
  live_ = false;
  PostList posts = co_await LibraryCache::loadCachedPosts();
  if (posts.isEmpty()) throw std::runtime_error("تعذر تحميل محتوى المكتبة");
  co_return posts;
}
