#include "community/post_store.h"

#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_error.h"
#include "platform/cloud/transaction.h"
#include "platform/cloud/write_batch.h"
#include "platform/cloud/documents.h"
#include "platform/cloud/query.h"
#include <memory>
#include "teacher_accounts/teacher_name_claims.h"

// Arguments are built before each co_await: g++ 12 mishandles literals inside awaited calls.
namespace post_store {
namespace {
DocumentReference post(const QString &id) {
  return Cloud::documents().collection(QLatin1String(community_post::collection)).doc(id);
}
CollectionReference comments(const QString &postId) { return post(postId).collection(QStringLiteral("comments")); }
DocumentReference locked(const QString &postId, const QString &key) {
  return post(postId).collection(QLatin1String(community_post::lockedCollection)).doc(key);
}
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
  if (draft.passcode.trimmed().isEmpty()) {
    const DocumentReference ref = co_await posts.add(fields);
    co_return ref.id();
  }
  // The post and its locked part together: the rules take the part only from the post's author.
  const DocumentReference ref = posts.doc();
  WriteBatch batch = Cloud::documents().batch();
  batch.set(ref, fields)
      .set(locked(ref.id(), community_post::lockedKey(ref.id(), draft.passcode)), community_post::lockedFields(draft));
  co_await batch.commit();
  co_return ref.id();
}

namespace {
// A plain function: g++ 12 destroys a lambda temporary twice inside a co_await expression.
QCoro::Task<Json> editTransaction(const DocumentReference &ref, const CommunityPost &asRead, const PostDraft &draft,
                                  const std::optional<Json> &pollAsRead, const std::shared_ptr<PostEdit> &made) {
  std::function<QCoro::Task<Json>(Transaction &)> body = [ref, asRead, draft, pollAsRead,
                                                          made](Transaction &tx) -> QCoro::Task<Json> {
    const DocumentSnapshot now = co_await tx.get(ref);
    if (!now.exists)
      throw CloudError::documents(QStringLiteral("not-found"), QStringLiteral("No post to edit: ") + ref.path());
    const Json storedPoll = now.data.is_object() ? now.data.value("poll", Json()) : Json();
    *made = community_post::editWrites(draft, asRead, pollAsRead, storedPoll);
    made->postFields.update(community_post::examNamesToClear(asRead.stored));
    tx.update(ref, made->postFields);
    if (!made->lockedKey.isEmpty()) tx.set(locked(asRead.id, made->lockedKey), made->lockedFields);
    if (!made->removedKey.isEmpty()) tx.remove(locked(asRead.id, made->removedKey));
    co_return Json(true);
  };
  return Cloud::documents().runTransaction(std::move(body));
}
}  // namespace

QCoro::Task<PostEdit> edit(CommunityPost asRead, PostDraft draft, std::optional<Json> pollAsRead) {
  auto made = std::make_shared<PostEdit>();
  const DocumentReference ref = post(asRead.id);
  co_await editTransaction(ref, asRead, draft, pollAsRead, made);
  co_return *made;
}

QCoro::Task<std::optional<Json>> readLocked(QString postId, QString key) {
  const DocumentReference ref = locked(postId, key);
  const DocumentSnapshot snap = co_await ref.get();
  if (!snap.exists) co_return std::nullopt;
  co_return snap.data;
}

QCoro::Task<std::optional<std::pair<QString, Json>>> readOwnLocked(QString postId) {
  const Query query = post(postId).collection(QLatin1String(community_post::lockedCollection)).limit(1);
  const QuerySnapshot found = co_await query.get();
  if (found.empty()) co_return std::nullopt;
  co_return std::pair{found.docs.front().id, found.docs.front().data};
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
  // The locked part goes with its post (the author lists it); the post alone when it has none.
  const DocumentSnapshot stored = co_await ref.get();
  const bool sealed = stored.exists && json::boolean(stored.data, "passcodeSealed");
  if (!sealed) {
    co_await ref.remove();
    co_return;
  }
  const QuerySnapshot parts = co_await ref.collection(QLatin1String(community_post::lockedCollection)).get();
  WriteBatch batch = Cloud::documents().batch();
  for (const DocumentSnapshot &part : parts.docs) batch.remove(Cloud::documents().doc(part.path));
  batch.remove(ref);
  co_await batch.commit();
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
