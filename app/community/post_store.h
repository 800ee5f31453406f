// The writes the community screens make to the post collection. Each throws the store's
// error (CloudError) so the screen can say what went wrong.
#pragma once
#include <QCoroTask>
#include <QString>

#include "community/community_post.h"

namespace post_store {
// The author as a post names it: under the author's own claimed teacher key, the name as the
// claim holds it (the store refuses any other spelling there).
QCoro::Task<PostAuthor> authorAsClaimed(PostAuthor author);
// The new post's document id. A post with a code is written with its locked part, in one batch.
QCoro::Task<QString> publish(PostDraft draft, PostAuthor author);
// The edit's writes (see community_post::editWrites), made in one transaction with the post's
// poll as stored then. asRead is the post as the editor was opened on it (its locked part merged
// when it has one); what an older link-only exam's post still names of its exam is cleared with
// the edit. pollAsRead is the post's poll as the editor was opened on it: a draft that keeps it
// leaves the stored counts alone, so the votes cast meanwhile stay counted.
QCoro::Task<PostEdit> edit(CommunityPost asRead, PostDraft draft, std::optional<Json> pollAsRead = std::nullopt);
// The locked part of a post under the key of a typed code; none when there is none (a wrong
// code). Throws the store's error (a caller past its misses reads "resource-exhausted").
QCoro::Task<std::optional<Json>> readLocked(QString postId, QString key);
// The author's own read of a post's locked part, whatever its key: the key and the content;
// none when the post has none.
QCoro::Task<std::optional<std::pair<QString, Json>>> readOwnLocked(QString postId);
// The liker's mark (likes/{uid} under the post) and the count move together.
QCoro::Task<> changeLikes(QString postId, QString likerUid, bool liking);
QCoro::Task<> remove(QString postId);
// comment: the fields of the comment document; the store keeps who wrote it and on whose post.
QCoro::Task<QString> addComment(QString postId, Json comment);
QCoro::Task<> removeComment(QString postId, QString commentId);
}  // namespace post_store
