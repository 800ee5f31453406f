#include "timetable/fee_ledger_totals.h"

#include <algorithm>

#include "teacher_groups/ledger_rounding.h"
#include "timetable/fee_status.h"

namespace fee_ledger {

QList<TeacherGroup> activeGroups(const QList<TeacherGroup> &groups, const QString &selectedGroupId) {
  if (selectedGroupId == kAllGroups) return groups;
  QList<TeacherGroup> active;
  for (const TeacherGroup &group : groups) {
    if (group.id == selectedGroupId) active.append(group);
  }
  return active;
}

QString amountText(double pounds) { return ledger_rounding::wholeText(pounds) + QStringLiteral(u" ج.م"); }

}  // namespace fee_ledger

FeeLedgerTotals FeeLedgerTotals::of(const QList<TeacherGroup> &groups) {
  FeeLedgerTotals totals;
  for (const TeacherGroup &group : groups) {
    for (const GroupStudent &student : group.students) {
      switch (fee_status::of(student.feeStatus)) {
        case FeeStatus::paid:
          ++totals.paidCount;
          totals.collected += group.monthlyFee;
          break;
        case FeeStatus::exempt:
          ++totals.exemptCount;
          break;
        case FeeStatus::outstanding:
          ++totals.outstandingCount;
          totals.outstanding += group.monthlyFee;
          break;
      }
    }
  }
  return totals;
}

double FeeLedgerTotals::collectionRate() const {
  const double due = expected();
  if (!(due > 0)) return 0;
  return std::clamp(collected / due, 0.0, 1.0);
}

int FeeLedgerTotals::collectionPercent() const {
  return static_cast<int>(ledger_rounding::wholeHalfUp(collectionRate() * 100));
}
