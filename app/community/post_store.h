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
// The new post's document id.
QCoro::Task<QString> publish(PostDraft draft, PostAuthor author);
// The stored fields after the edit (the twelve the editor replaces). pollAsRead is the post's
// poll as the editor was opened on it: a draft that keeps it leaves the stored poll alone, so
// the votes cast meanwhile stay counted. storedPost is the post as read: what an older
// link-only exam's post still names of its exam is cleared with the edit.
QCoro::Task<Json> edit(QString postId, PostDraft draft, Json storedPasscode, std::optional<Json> pollAsRead = std::nullopt,
                       Json storedPost = Json::object());
// The liker's mark (likes/{uid} under the post) and the count move together.
QCoro::Task<> changeLikes(QString postId, QString likerUid, bool liking);
QCoro::Task<> remove(QString postId);
// comment: the fields of the comment document; the store keeps who wrote it and on whose post.
QCoro::Task<QString> addComment(QString postId, Json comment);
QCoro::Task<> removeComment(QString postId, QString commentId);
}  // namespace post_store
