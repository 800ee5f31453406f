// The comprehensive repository: the exams of the library blog merged with the catalogue's exam
// files, as tables by grade, by unit or by combined units, and the assessment and school books;
// a term and a stage filter narrow all three. Every item opens the file page.
#pragma once
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

#include "library/exam_repository.h"

class QVBoxLayout;
class ChoiceChips;

class RepositoryPage : public QWidget {
  Q_OBJECT
 public:
  RepositoryPage(PostList catalogue, QSet<QString> favoriteIds, std::function<void(const Post &)> onToggleFavorite,
                 int initialSection = 0, QWidget *parent = nullptr);

  int sectionIndex() const { return section_; }
  void setSection(int index);
  void setViewMode(int mode);
  void setTermFilter(const QString &term);
  void setStageFilter(const std::optional<QString> &stage);
  const QList<ExamRepoEntry> &examEntries() const { return exams_; }
  void openEntry(const ExamRepoEntry &entry);

 private:
  void rebuild();
  QWidget *examsView();
  QWidget *booksView(const PostList &books, const QString &emptyText);
  QWidget *filterRow();
  QWidget *tableCard(const QString &title, const QString &countText, const QColor &colour, const QString &firstColumn,
                     const QList<QPair<QString, QList<ExamRepoEntry>>> &rows);
  QWidget *tablesByGrade(const QList<ExamRepoEntry> &entries);
  QWidget *tablesByUnit(const QList<ExamRepoEntry> &entries, int firstLabel, int lastLabel, const QColor &colour,
                        const QString &countSuffix, const QString &emptyText);
  void openPost(const Post &post);

  PostList catalogue_;
  QSet<QString> favorites_;
  std::function<void(const Post &)> onToggleFavorite_;
  QList<ExamRepoEntry> exams_;
  PostList assessments_;
  PostList schoolBooks_;
  int section_ = 0;
  int viewMode_ = 0;
  QString term_;
  std::optional<QString> stage_;
  ChoiceChips *sections_ = nullptr;
  QVBoxLayout *body_ = nullptr;
};
