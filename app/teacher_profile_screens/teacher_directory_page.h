// The teachers directory: every teacher with files in the library (and the built-in known
// teachers), ranked by their files, searchable by name and narrowed by grade, leading to a
// teacher's page, the booking page, the community feed, the publish screen and the signed-in
// teacher's own page, claim, blocked users and sign-out.
#pragma once
#include <QCoroTask>
#include <QSet>
#include <QWidget>
#include <functional>

#include "library/post.h"

class ChoiceChips;
class QLineEdit;
class QVBoxLayout;

struct TeachersDirectoryInputs {
  PostList posts;  // the library's files
  QSet<QString> favoriteIds;
  std::function<void(const Post &)> onToggleFavorite;
  // Screens of the shell: the booking marketplace and the teachers' publish screen.
  std::function<void()> openBookTeacher;
  std::function<void()> openPublishScreen;
};

class TeachersDirectoryPage : public QWidget {
  Q_OBJECT
 public:
  explicit TeachersDirectoryPage(TeachersDirectoryInputs inputs, QWidget *parent = nullptr);

  void setQuery(const QString &query);
  // Empty: every grade.
  void setGradeFilter(const QString &gradeId);
  // The names in the order the list shows them.
  QStringList shownNames() const;

 private:
  void rebuild();
  void rebuildAccountCard();
  void rebuildList();
  QWidget *tileFor(const QString &name, int rank, const PostList &files);
  void openClaimOrSignIn();
  void openTeacherPage(const QString &name);
  QCoro::Task<> confirmSignOut();

  TeachersDirectoryInputs inputs_;
  QString query_;
  QString gradeId_;
  QStringList shown_;
  QWidget *accountCard_;
  QVBoxLayout *accountColumn_;
  QWidget *gradeRow_;
  ChoiceChips *grades_ = nullptr;
  QList<QString> gradeIds_;
  QVBoxLayout *list_;
};
