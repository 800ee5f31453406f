// The month's fee figures over a set of groups: every student owes its group's monthly fee
// unless exempt. The ledger page's summary and the statement PDF both count with this one rule.
#pragma once
#include <QList>
#include <QString>

#include "teacher_groups/teacher_group.h"

namespace fee_ledger {

// The selection value that stands for every group.
inline const QString kAllGroups = QStringLiteral("__all__");

// Every group for kAllGroups, else the groups with that id, in stored order.
QList<TeacherGroup> activeGroups(const QList<TeacherGroup> &groups, const QString &selectedGroupId);

// An amount in whole pounds with the currency: "176 ج.م".
QString amountText(double pounds);

}  // namespace fee_ledger

struct FeeLedgerTotals {
  int paidCount = 0;
  int outstandingCount = 0;
  int exemptCount = 0;
  double collected = 0;
  double outstanding = 0;

  static FeeLedgerTotals of(const QList<TeacherGroup> &groups);

  int studentCount() const { return paidCount + outstandingCount + exemptCount; }
  // Exempt students owe nothing and are left out.
  double expected() const { return collected + outstanding; }
  // collected / expected within 0..1; 0 when nothing is expected.
  double collectionRate() const;
  // The rate as a whole percentage, halves upwards.
  int collectionPercent() const;
};
