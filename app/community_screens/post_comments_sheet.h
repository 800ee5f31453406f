// A post's comments, live and newest first: teachers write as themselves, others under their own
// student profile's name (or the app's name for a student without one) and a grade; replies,
// deletions by the writer or the post's author, blocks and reports of comments.
#pragma once
#include <QCoroTask>
#include <QWidget>

#include "community/community_post.h"
#include "community/post_comment.h"
#include "community_screens/comments_place.h"
#include "platform/cloud/listener_registration.h"
#include "platform/cloud/snapshot.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class PostCommentsSheet : public QWidget {
  Q_OBJECT
 public:
  // Refuses (with a message) when the post's teacher blocked the viewer.
  static QCoro::Task<> open(QWidget *context, CommunityPost post, CommentsPlace place = {});
  explicit PostCommentsSheet(CommunityPost post, CommentsPlace place = {});
  // The grades a student writes under; the last one is a parent's.
  static const QStringList &gradeLabels();
  QCoro::Task<> send();

 private:
  void rebuild();
  QWidget *commentRow(const PostComment &comment, const QString &createdAt);
  QWidget *authorLine(const PostComment &comment, const QString &createdAt, QWidget *row);
  void setReplyTarget(const QString &name);
  bool viewerIsTeacher() const;
  QString viewerName() const;
  // The name a comment of the viewer (not as a teacher) is shown with: its student profile's, else
  // the app's unnamed one for a student or parent.
  QCoro::Task<QString> studentShownName(QString uid, bool parent) const;
  QCoro::Task<> showStudentName();
  QCoro::Task<> removeComment(QString commentId);
  QCoro::Task<> blockAuthor(CommunityUserRef author);
  QCoro::Task<> reportComment(PostComment comment);

  QString postId_;
  CommunityPost post_;
  CommentsPlace place_;
  QuerySnapshot comments_;
  bool loaded_ = false;
  ListenerRegistration live_;
  QVBoxLayout *list_ = nullptr;
  QLineEdit *field_ = nullptr;
  QLabel *shownAs_ = nullptr;  // the name a student's comment goes under, read from its profile
  QComboBox *grade_ = nullptr;
  QWidget *replyBar_ = nullptr;
  QLabel *replyLabel_ = nullptr;
  QLabel *title_ = nullptr;  // "التعليقات والمناقشات (n)", n as the store lists them
  QString replyTo_;
};
