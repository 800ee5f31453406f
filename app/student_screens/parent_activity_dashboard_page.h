// What the student has done on this device, for a parent: downloads, PDF pages read,
// finished quizzes with their average, mastered words, today's activity and the run of active
// days, and the time line of the local activity log. Read once when it opens.
#pragma once
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>
#include <functional>

#include "students/activity_entry.h"

class QLabel;
class QVBoxLayout;

class ParentActivityDashboardPage : public QWidget {
  Q_OBJECT
 public:
  // Word -> review status ("mastered", "hard", ...), from the wordbook's review store.
  using ReviewStatuses = std::function<QCoro::Task<QHash<QString, QString>>()>;

  explicit ParentActivityDashboardPage(ReviewStatuses reviewStatuses = {}, QWidget *parent = nullptr);

  bool isLoading() const { return loading_; }
  // The four figures as shown, in order: downloads, pages, quizzes, mastered words.
  QList<int> figures() const { return figures_; }

  // "3/3 09:05": month and day without leading zeros, 24-hour time.
  static QString entryTime(const QDateTime &when);

 private:
  QCoro::Task<> loadData();
  void showData(const QList<ActivityEntry> &entries, int pages, std::pair<int, int> quizzes, int mastered, int hard,
                int downloads);

  ReviewStatuses reviewStatuses_;
  bool loading_ = true;
  QList<int> figures_;
  QVBoxLayout *body_ = nullptr;
  QWidget *spinner_ = nullptr;
};
