// The posts the user saved on this device, newest bookmark first, with a search.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include "library/post.h"
#include "community/community_post.h"

class QLineEdit;
class QVBoxLayout;

class SavedPostsPage : public QWidget {
  Q_OBJECT
 public:
  SavedPostsPage(PostList posts, QSet<QString> favoriteIds, QWidget *parent = nullptr);
  static bool matches(const CommunityPost &post, const QString &search);

 private:
  QCoro::Task<> load();
  QCoro::Task<> removeBookmark(CommunityPost post);
  void rebuild();

  PostList posts_;
  QSet<QString> favoriteIds_;
  QList<CommunityPost> saved_;
  bool loading_ = true;
  QString search_;
  QLineEdit *searchField_ = nullptr;
  QVBoxLayout *list_ = nullptr;
};

// Opens an attached library note: the file page when the library has it, else its link.
void openAttachedNote(QWidget *from, const PostList &posts, const QSet<QString> &favoriteIds, const QString &fileId,
                      const QString &url);
