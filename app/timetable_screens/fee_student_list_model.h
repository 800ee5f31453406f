// The students the fee ledger lists, one row per student of the shown groups that passes the
// status filter, for a list view painted by FeeStudentDelegate. Each row gives what its line
// shows and names its group and student, which every change names.
#pragma once
#include <QAbstractListModel>
#include <QList>
#include <QString>

#include "teacher_groups/teacher_group.h"

struct FeeListedStudent {
  QString groupId;
  QString groupName;
  double monthlyFee = 0;
  GroupStudent student;
};

class FeeStudentListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role {
    studentIdRole = Qt::UserRole + 1,
    groupIdRole,
    nameRole,     // the name as one right-to-left line, no longer than a line shows
    detailsRole,  // "مجموعة السبت • 150 ج.م • متبقي"
    statusRole,   // FeeStatus as int
    badgeRole,    // "مسدد ✓" or "تسديد"
  };

  // The most letters of a name or a group's name a line lays out: far more than the widest line
  // shows, and a name of megabytes costs no more than that.
  static constexpr qsizetype shownLetters = 400;

  explicit FeeStudentListModel(QObject *parent = nullptr);

  void setStudents(QList<FeeListedStudent> students);
  const FeeListedStudent &listed(int row) const { return students_.at(row); }

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

 private:
  QList<FeeListedStudent> students_;
};
