// The students a groups page lists for its day, one row per student that passes the search and
// the filter, for a list view painted by StudentCardDelegate. Each row gives what its card
// shows; the row's student keeps its position in the group's stored list, which every change
// names.
#pragma once
#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "teacher_groups_screens/group_attendance_view.h"

class StudentCardListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    positionRole = Qt::UserRole + 1,  // int, in the group's stored list
    numberRole,                       // "3": the position + 1
    nameRole,                         // the name as one right-to-left line, no longer than a card shows
    bonusRole,                        // "★ +1 (4)"
    attendanceRole,                   // "حضور 67%"
    gradesRole,                       // "لا توجد درجات" or "متوسط 83%"
    contactRole,                      // "واتساب ولي الأمر" or "+ أضف رقم ولي الأمر"
    hasParentPhoneRole,               // bool
    markRole,                         // the day's AttendanceMark as int, -1 without one
    fullNameRole,                     // the name as stored, whole
  };

  // The most letters of a name a card lays out: far more than the widest card shows, and a
  // name of megabytes costs no more than that.
  static constexpr qsizetype shownNameLetters = 400;

  explicit StudentCardListModel(QObject *parent = nullptr);

  void setStudents(QList<ListedStudent> students, const QString &dateKey);
  const ListedStudent &listed(int row) const { return students_.at(row); }
  // The row of the student at this stored position; -1 when it is not listed.
  int rowOf(int position) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  // The name cut to what a card can show, and laid out as one right-to-left line.
  static QString shownName(const QString &name);

 private:
  QList<ListedStudent> students_;
  QString dateKey_;
};
