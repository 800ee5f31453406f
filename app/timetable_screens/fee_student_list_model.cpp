#include "timetable_screens/fee_student_list_model.h"

#include "platform/core/bidi_text.h"
#include "platform/core/leading_letters.h"
#include "timetable/fee_ledger_totals.h"
#include "timetable/fee_status.h"

FeeStudentListModel::FeeStudentListModel(QObject *parent) : QAbstractListModel(parent) {}

void FeeStudentListModel::setStudents(QList<FeeListedStudent> students) {
  beginResetModel();
  students_ = std::move(students);
  endResetModel();
}

int FeeStudentListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(students_.size());
}

QVariant FeeStudentListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= students_.size()) return {};
  const FeeListedStudent &entry = students_.at(index.row());
  const FeeStatus status = fee_status::of(entry.student.feeStatus);
  switch (role) {
    case studentIdRole:
      return entry.student.id;
    case groupIdRole:
      return entry.groupId;
    case Qt::DisplayRole:
    case nameRole:
      return bidi::rightToLeftLine(leadingLetters(entry.student.name, shownLetters));
    case detailsRole: {
      const QString fee =
          status == FeeStatus::exempt ? QStringLiteral(u"معفي من الاشتراك") : fee_ledger::amountText(entry.monthlyFee);
      return bidi::isolateRuns(leadingLetters(entry.groupName, shownLetters), bidi::Direction::rightToLeft) +
             QStringLiteral(u" • ") + fee + QStringLiteral(u" • ") + fee_status::rowLabel(status);
    }
    case statusRole:
      return static_cast<int>(status);
    case badgeRole:
      return fee_status::badgeText(status);
    default:
      return {};
  }
}

#include "moc_fee_student_list_model.cpp"
