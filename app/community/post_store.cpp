#include "community/post_store.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/write_batch.h"
#include "teacher_accounts/teacher_name_claims.h"

// Arguments are built before each co_await: g++ 12 mishandles literals inside awaited calls.
namespace post_store {
namespace {
DocumentReference post(const QString &id) { return Cloud::documents().collection(QLatin1String(community_post::collection)).doc(id); }
CollectionReference comments(const QString &postId) { return post(postId).collection(QStringLiteral("comments")); }
Json step(const char *field, int by) { return Json{{field, FieldValue::increment(by)}}; }
Json likedNow() { return Json{{"likedAt", FieldValue::serverTimestamp()}}; }
}  // namespace

QCoro::Task<PostAuthor> authorAsClaimed(PostAuthor author) {
  const std::optional<QString> claimed = co_await teacher_name_claims::nameClaimedBy(author.uid, author.teacherKey);
  if (claimed) author.teacherName = *claimed;
  co_return author;
}

QCoro::Task<QString> publish(PostDraft draft, PostAuthor author) {
  const CollectionReference posts = Cloud::documents().collection(QLatin1String(community_post::collection));
  const Json fields = community_post::newPostFields(draft, author);
  const DocumentReference ref = co_await posts.add(fields);
  co_return ref.id();
}

QCoro::Task<Json> edit(QString postId, PostDraft draft, Json storedPasscode, std::optional<Json> pollAsRead, Json storedPost) {
  Json fields = community_post::editFields(draft, storedPasscode);
  if (pollAsRead && draft.poll == pollAsRead) fields.erase("poll");
  fields.update(community_post::examNamesToClear(storedPost));
  const DocumentReference ref = post(postId);
  co_await ref.update(fields);
  co_return fields;
}

QCoro::Task<> changeLikes(QString postId, QString likerUid, bool liking) {
  // The liker's mark and the count in one batch: the store moves the count only with the mark.
  const DocumentReference ref = post(postId);
  const DocumentReference mark = ref.collection(QStringLiteral("likes")).doc(likerUid);
  WriteBatch batch = Cloud::documents().batch();
  if (liking) {
    batch.set(mark, likedNow());
  } else {
    batch.remove(mark);
  }
  batch.update(ref, step("likes", liking ? 1 : -1));
  co_await batch.commit();
}

QCoro::Task<> remove(QString postId) {
  const DocumentReference ref = post(postId);
  co_await ref.remove();
}

QCoro::Task<QString> addComment(QString postId, Json comment) {
  // The comment and the count's step in one batch; the post names the comment it counted.
  const DocumentReference added = comments(postId).doc();
  // Dated by the store, as the rules take it: no device dates a comment.
  comment["createdAt"] = FieldValue::serverTimestamp();
  Json counted = step("commentsCount", 1);
  counted["lastCommentId"] = json::toStd(added.id());
  WriteBatch batch = Cloud::documents().batch();
  batch.set(added, comment);
  batch.update(post(postId), counted);
  co_await batch.commit();
  co_return added.id();
}

QCoro::Task<> removeComment(QString postId, QString commentId) {
  Json counted = step("commentsCount", -1);
  counted["lastRemovedCommentId"] = json::toStd(commentId);
  const DocumentReference one = comments(postId).doc(commentId);
  WriteBatch batch = Cloud::documents().batch();
  batch.remove(one);
  batch.update(post(postId), counted);
  bool stepped = true;
  try {
    co_await batch.commit();
  } catch (const CloudError &e) {
    if (e.code() != QLatin1String("permission-denied")) throw;
    stepped = false;
  }
  // A count already at zero (an older post) cannot go lower: the comment goes alone.
  if (!stepped) co_await one.remove();
}
}  // namespace post_store
