// The post actions the feed and a teacher's wall share: like, unlock, comments, share, write,
// edit, delete, report and block. Each waits on its dialog and the cloud, then reports with a
// snack bar only while its screen (context) still exists.
#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

#include "library/post.h"
#include "platform/json.h"

class QWidget;

namespace post_actions {
// The posts this device liked ("liked_teachers_posts").
QSet<QString> likedPostIds();
// Likes (or unlikes) on this device and in the post's counter. A like the author's block
// refuses says so and answers false; otherwise onChanged runs before the cloud write.
QCoro::Task<bool> toggleLike(QPointer<QWidget> context, QString postId, Json post, bool liking, std::function<void()> onChanged);
// Follows the author of a followers-only post (the stored flag and the counter).
QCoro::Task<> followAuthor(QPointer<QWidget> context, QString authorKey, QString authorName);
// True when the passcode opened the post (the success message is shown).
QCoro::Task<bool> unlock(QPointer<QWidget> context, QString postId, Json post);
void openComments(QWidget *context, const QString &postId, const Json &post);
void share(QWidget *context, const Json &post);
// The signed-in teacher's new post; true when it was published.
QCoro::Task<bool> compose(QPointer<QWidget> context, bool autoPickImage, PostList notes);
QCoro::Task<bool> edit(QPointer<QWidget> context, QString postId, Json post, PostList notes);
// Asks first; hide(true) takes the post off the screen before the delete, hide(false) puts it
// back when the store refused it. True when it is gone.
QCoro::Task<bool> confirmDelete(QPointer<QWidget> context, QString postId, std::function<void(bool)> hide);
QCoro::Task<bool> report(QPointer<QWidget> context, QString postId, Json post, QString authorName);
// Blocks the post's author; fallbackUid stands in when the post names none.
QCoro::Task<bool> blockAuthor(QPointer<QWidget> context, Json post, QString fallbackUid = {});
}  // namespace post_actions
