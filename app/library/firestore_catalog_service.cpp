#include "library/firestore_catalog_service.h"

#include <QSet>

#include "library/catalogue_parsing.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/document_reference.h"
#include "platform/cloud/documents.h"
#include "library/library_log.h"

namespace catalogue_detail {

class SeenFiles {
 public:
  bool accept(const Post &post) {
    const QString canonical = canonicalPostId(post.id);
    const QString link = post.articleUrl.trimmed();
    if (!canonical.isEmpty()) {
      if (ids_.contains(canonical)) return false;
      ids_.insert(canonical);
      if (!link.isEmpty()) links_.insert(link);
      return true;
    }
    if (!link.isEmpty() && links_.contains(link)) return false;
    if (!link.isEmpty()) links_.insert(link);
    return true;
  }

 private:
  QSet<QString> ids_;
  QSet<QString> links_;
};

// An array of catalogue objects in "data" (as JSON text or as the array itself).
std::optional<Json> recentList(const Json &data) {
  auto it = data.find("data");
  if (it != data.end() && it->is_string() && !it->get<std::string>().empty()) {
    auto parsed = json::parse(QByteArray::fromStdString(it->get<std::string>()));
    if (parsed && parsed->is_array()) return parsed;
  } else if (it != data.end() && it->is_array()) {
    return *it;
  }
  if (auto items = data.find("items"); items != data.end() && items->is_array()) return *items;
  return std::nullopt;
}

void offerObjects(const Json &list, PostList &posts, SeenFiles &seen) {
  for (const Json &item : list) {
    if (!item.is_object()) continue;
    try {
      Post post = Post::fromJson(item);
      if (!post.id.isEmpty() && seen.accept(post)) posts << std::move(post);
    } catch (const std::exception &e) {
      // A record the catalogue cannot read is left out; the rest of the chunk still counts.
      qCDebug(lcLibrary).noquote() << "FirestoreCatalogService.record:" << QString::fromUtf8(e.what());
    }
  }
}

}  // namespace catalogue_detail

using catalogue_detail::offerObjects;
using catalogue_detail::recentList;
using catalogue_detail::SeenFiles;

QCoro::Task<PostList> FirestoreCatalogService::fetchFromFirestore() {
  static const QStringList chunks{QStringLiteral("primary"), QStringLiteral("prep"), QStringLiteral("secondary"),
                                  QStringLiteral("general")};
  PostList posts;
  SeenFiles seen;
  try {
    try {
      const DocumentSnapshot recent = co_await Cloud::documents().doc(QStringLiteral("catalog_meta/recent")).get();
      if (recent.exists) {
        if (auto list = recentList(recent.data)) offerObjects(*list, posts, seen);
      }
    } catch (const std::exception &e) {
      qCWarning(lcLibrary).noquote() << QStringLiteral("Notice: loading catalog_meta/recent: ") +
                                            QString::fromUtf8(e.what());
    }
    int loaded = 0;
    for (const QString &name : chunks) {
      const DocumentSnapshot chunk = co_await Cloud::documents().doc(QStringLiteral("catalog_chunks/") + name).get();
      if (!chunk.exists || chunk.data.empty()) continue;
      auto data = chunk.data.find("data");
      if (data != chunk.data.end() && !data->is_null() && !data->is_string())
        throw std::runtime_error("the data of chunk " + name.toStdString() + " is not text");
      if (data != chunk.data.end() && data->is_string() && !data->get<std::string>().empty()) {
        const PostList parsed = co_await parsePostsListInWorker(QByteArray::fromStdString(data->get<std::string>()));
        for (const Post &post : parsed) {
          if (!post.id.isEmpty() && seen.accept(post)) posts << post;
        }
      }
      if (auto items = chunk.data.find("items"); items != chunk.data.end() && items->is_array())
        offerObjects(*items, posts, seen);
      ++loaded;
    }
    if (loaded < chunks.size()) {
      qCWarning(lcLibrary).noquote() << QStringLiteral(
                                            "Incomplete Firestore chunks loaded (%1/%2); skipping partial catalog.")
                                            .arg(loaded)
                                            .arg(chunks.size());
      co_return PostList{};
    }
    if (!posts.isEmpty()) {
      sortNewestFirst(posts);
      qCInfo(lcLibrary).noquote()
          << QStringLiteral("Loaded %1 posts from Firebase Firestore (sorted newest-first)").arg(posts.size());
    }
    co_return posts;
  } catch (const std::exception &e) {
    qCWarning(lcLibrary).noquote() << QStringLiteral("FirestoreCatalogService error: ") + QString::fromUtf8(e.what());
  }
  co_return PostList{};
}
