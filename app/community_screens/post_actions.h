// The post actions the feed and a teacher's wall share: like, unlock, comments, share, write,
// edit, delete, report and block. Each waits on its dialog and the cloud, then reports with a
// snack bar only while its screen (context) still exists.
#pragma once
#include "community_screens/comments_place.h"
#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "community/community_post.h"
#include "library/post.h"

class QWidget;

namespace post_actions {
// The posts the signed-in account (or, signed out, this device) liked ("liked_teachers_posts").
QSet<QString> likedPostIds();
// Likes (or unlikes) on this device and in the post's counter. A like the author's block
// refuses says so and answers false; otherwise onChanged runs before the cloud write.
QCoro::Task<bool> toggleLike(QPointer<QWidget> context, CommunityPost post, bool liking,
                             std::function<void()> onChanged);
// Follows the author of a followers-only post (the stored flag and the counter).
QCoro::Task<> followAuthor(QPointer<QWidget> context, QString authorKey, QString authorName);
// True when the passcode opened the post (the success message is shown).
QCoro::Task<bool> unlock(QPointer<QWidget> context, CommunityPost post);
void openComments(QWidget *context, const CommunityPost &post, const CommentsPlace &place = {});
// The feed's share: an exam post opens its exam's share sheet (while the exam exists); any
// other post, and every post on a teacher's wall, is shared as text or as a card image.
QCoro::Task<> share(QPointer<QWidget> context, CommunityPost post, bool examShare);
// The count a card shows right after a like or an unlike: never below 0 nor above cap.
int countAfterLike(int stored, bool liking, int cap);
// Pushes the online exam builder; a draft hands over its text, grade, passcode and audience.
void openOnlineExamBuilder(const std::optional<PostDraft> &draft = std::nullopt);
// The signed-in teacher's new post; true when it was published.
// onTeacherPage: opened from the teacher's own wall, which has no online exam button here and
// says where the post went in its own words.
QCoro::Task<bool> compose(QPointer<QWidget> context, bool autoPickImage, PostList notes, bool onTeacherPage = false);
QCoro::Task<bool> edit(QPointer<QWidget> context, CommunityPost post, PostList notes);
// Asks first (in the words of the feed or of a teacher's wall); hide(true) takes the post off
// the screen before the delete, hide(false) puts it back when the delete failed. A post that
// carries an online exam takes the exam and its results with it. True when it is gone.
QCoro::Task<bool> confirmDelete(QPointer<QWidget> context, QString postId, QString examId, bool onWall,
                                std::function<void(bool)> hide);
QCoro::Task<bool> report(QPointer<QWidget> context, CommunityPost post, QString authorName);
// Blocks the post's author.
// A teacher's page names the teacher as the page does (its name and key) in place of the post's.
struct PageOfAuthor {
  QString uid;  // the page's account, for a post that names none
  QString name;
  QString key;
};
QCoro::Task<bool> blockAuthor(QPointer<QWidget> context, CommunityPost post, PageOfAuthor page = {});
}  // namespace post_actions
