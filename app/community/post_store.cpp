#include "community/post_store.h"

#include "platform/cloud/cloud_app.h"

// Arguments are built before each co_await: g++ 12 mishandles literals inside awaited calls.
namespace post_store {
namespace {
DocumentReference post(const QString &id) { return Cloud::documents().collection(QLatin1String(community_post::collection)).doc(id); }
CollectionReference comments(const QString &postId) { return post(postId).collection(QStringLiteral("comments")); }
Json step(const char *field, int by) { return Json{{field, FieldValue::increment(by)}}; }
}  // namespace

QCoro::Task<QString> publish(PostDraft draft, PostAuthor author) {
  const CollectionReference posts = Cloud::documents().collection(QLatin1String(community_post::collection));
  const Json fields = community_post::newPostFields(draft, author);
  const DocumentReference ref = co_await posts.add(fields);
  co_return ref.id();
}

QCoro::Task<Json> edit(QString postId, PostDraft draft, Json storedPasscode) {
  const Json fields = community_post::editFields(draft, storedPasscode);
  const DocumentReference ref = post(postId);
  co_await ref.update(fields);
  co_return fields;
}

QCoro::Task<> changeLikes(QString postId, int by) {
  const DocumentReference ref = post(postId);
  const Json fields = step("likes", by);
  co_await ref.update(fields);
}

QCoro::Task<> remove(QString postId) {
  const DocumentReference ref = post(postId);
  co_await ref.remove();
}

QCoro::Task<QString> addComment(QString postId, Json comment) {
  const CollectionReference list = comments(postId);
  const DocumentReference added = co_await list.add(comment);
  const DocumentReference ref = post(postId);
  const Json fields = step("commentsCount", 1);
  co_await ref.update(fields);
  co_return added.id();
}

QCoro::Task<> removeComment(QString postId, QString commentId) {
  const DocumentReference one = comments(postId).doc(commentId);
  co_await one.remove();
  const DocumentReference ref = post(postId);
  const Json fields = step("commentsCount", -1);
  co_await ref.update(fields);
}
}  // namespace post_store
