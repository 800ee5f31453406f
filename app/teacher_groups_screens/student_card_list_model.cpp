/*
 * Holds the listed students and the day's key, and answers a view's questions about each row by
 * role. setStudents() replaces both together, and every later data() call works its text out
 * afresh from them. A row number counts only the listed students, while an entry's position refers
 * to the stored group; rowOf() leads from the second back to the first.
 */
#include "teacher_groups_screens/student_card_list_model.h"

#include "platform/core/bidi_text.h"
#include "platform/core/leading_letters.h"
#include "teacher_groups/attendance_mark.h"
#include "teacher_groups_screens/student_card_texts.h"

StudentCardListModel::StudentCardListModel(QObject *parent) : QAbstractListModel(parent) {}

// Both members change between the begin and end calls, so no view reads new students against the
// old day. The reset makes row indexes held from before invalid.
void StudentCardListModel::setStudents(QList<ListedStudent> students, const QString &dateKey) {
  beginResetModel();
  students_ = std::move(students);
  dateKey_ = dateKey;
  endResetModel();
}

// Searches in turn, since the listed positions may have gaps: with 0, 3 and 7 listed, rowOf(3) is
// 1 and rowOf(4) is -1.
int StudentCardListModel::rowOf(int position) const {
  for (qsizetype row = 0; row < students_.size(); ++row)
    if (students_.at(row).position == position) return static_cast<int>(row);
  return -1;
}

int StudentCardListModel::rowCount(const QModelIndex &parent) const {
  // A valid parent is a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : static_cast<int>(students_.size());
}

QString StudentCardListModel::shownName(const QString &name) {
  // The cut comes first, so the right-to-left step works on the shortened name only.
  return bidi::rightToLeftLine(leadingLetters(name, shownNameLetters));
}

QVariant StudentCardListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= students_.size()) return {};
  const ListedStudent &entry = students_.at(index.row());
  const GroupStudent &student = entry.student;
  switch (role) {
    case positionRole:
      return entry.position;
    case numberRole:
      // Taken from the stored position, not the row, so a student keeps the same number under a
      // search: position 4 shows "5" even as the first row.
      return QString::number(entry.position + 1);
    case Qt::DisplayRole:
    case nameRole:
      return shownName(student.name);
    case fullNameRole:
      return student.name;
    case bonusRole:
      return QStringLiteral(u"★ ") + student_card_texts::bonusChipText(student);
    case attendanceRole:
      return student_card_texts::attendanceBadgeText(student);
    case gradesRole:
      return student_card_texts::gradesBadgeText(student);
    case contactRole:
      // A number of spaces alone counts as none. hasParentPhoneRole makes the same test and must
      // change with this one, or the badge's text and its state would disagree.
      return student.parentPhone.trimmed().isEmpty() ? QStringLiteral(u"+ أضف رقم ولي الأمر")
                                                     : QStringLiteral(u"واتساب ولي الأمر");
    case hasParentPhoneRole:
      return !student.parentPhone.trimmed().isEmpty();
    case markRole: {
      const auto found = student.attendanceByDate.constFind(dateKey_);
      // -1 stands both for a day with no entry and for a stored value that fromStored() does not
      // turn into a mark.
      if (found == student.attendanceByDate.constEnd()) return -1;
      const auto mark = attendance_mark::fromStored(*found);
      return mark ? static_cast<int>(*mark) : -1;
    }
    default:
      return {};
  }
}

#include "moc_student_card_list_model.cpp"
