// The bar over the student cards: the search field (name or parent phone), "تحضير الكل", and
// the attendance filter chips with the day's counts over the whole group. The field stays while
// the page redraws, so typing is never interrupted; the chips are redrawn with new counts.
#pragma once
#include <QList>
#include <QString>
#include <QWidget>

#include "teacher_groups_screens/group_attendance_view.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;

class GroupSearchFilterBar : public QWidget {
  Q_OBJECT
 public:
  explicit GroupSearchFilterBar(QWidget *parent = nullptr);

  // The field shows query (without telling searchEdited); the chips show the counts, with
  // "لم يُرصد" only while somebody is unmarked, and the chosen filter selected.
  void showDay(const QString &query, const AttendanceDayCounts &counts, const QString &filter);
  QLineEdit *searchField() const { return search_; }

  // "الكل (3)", "حاضر (1)", ...: the label of a filter key's chip.
  static QString chipLabel(const QString &key, const AttendanceDayCounts &counts);

 signals:
  void searchEdited(const QString &query);
  void markAllPresentClicked();
  void filterChosen(const QString &key);

 private:
  QLineEdit *search_;
  QPushButton *markAll_;
  QWidget *chips_;
  QHBoxLayout *chipsRow_;
  QString shownChips_;  // the counts and the filter the chips show
};
