#include "timetable_screens/fee_ledger_page_state.h"

#include <QPointer>
#include <cmath>

#include "teacher_groups/ledger_number_rules.h"
#include "teacher_groups/teacher_groups_service.h"
#include "timetable/fee_statement_pdf_builder.h"
#include "timetable/fee_teacher_name.h"

QString FeeLedgerPageState::defaultTeacherName() { return QStringLiteral(u"أستاذ اللغة الإنجليزية"); }

FeeLedgerPageState::FeeLedgerPageState(std::optional<QString> groupId, QObject *parent)
    : QObject(parent),
      selectedGroupId_(groupId && !groupId->isEmpty() ? *groupId : fee_ledger::kAllGroups),
      teacherName_(defaultTeacherName()) {}

QCoro::Task<> FeeLedgerPageState::load() {
  QPointer<FeeLedgerPageState> self(this);
  loading_ = true;
  teacherName_ = fee_teacher_name::resolve(defaultTeacherName());
  emit changed();
  const TeacherGroupsLedger ledger = co_await TeacherGroupsService::loadLedger();
  if (!self) co_return;
  groups_ = ledger.groups;
  keptAsideNotice_ = ledger.keptAsideNotice();
  if (selectedGroupId_ != fee_ledger::kAllGroups && !selectedGroup()) selectedGroupId_ = fee_ledger::kAllGroups;
  loading_ = false;
  emit changed();
}

QList<TeacherGroup> FeeLedgerPageState::activeGroups() const {
  return fee_ledger::activeGroups(groups_, selectedGroupId_);
}

FeeLedgerTotals FeeLedgerPageState::totals() const { return FeeLedgerTotals::of(activeGroups()); }

std::optional<TeacherGroup> FeeLedgerPageState::selectedGroup() const {
  for (const TeacherGroup &group : groups_) {
    if (group.id == selectedGroupId_) return group;
  }
  return std::nullopt;
}

bool FeeLedgerPageState::passesFilter(const GroupStudent &student) const {
  if (statusFilter_ == QLatin1String("all")) return true;
  return fee_status::storedValue(fee_status::of(student.feeStatus)) == statusFilter_;
}

void FeeLedgerPageState::selectGroup(const QString &groupId) {
  if (groupId == selectedGroupId_) return;
  selectedGroupId_ = groupId;
  emit changed();
}

void FeeLedgerPageState::setStatusFilter(const QString &filter) {
  if (filter == statusFilter_) return;
  statusFilter_ = filter;
  emit changed();
}

namespace {

// The group with one student's new status; none when the group or the student is gone. Built
// outside the coroutines: GCC 12 mishandles temporaries with destructors inside a co_await
// expression.
std::optional<std::pair<TeacherGroup, TeacherGroup>> statusChange(const QList<TeacherGroup> &groups,
                                                                  const QString &groupId, const QString &studentId,
                                                                  FeeStatus status) {
  for (const TeacherGroup &group : groups) {
    if (group.id != groupId) continue;
    const std::optional<int> at = group.indexOfStudent(studentId);
    if (!at) return std::nullopt;
    QList<GroupStudent> students = group.students;
    GroupStudentChanges changes;
    changes.feeStatus = fee_status::storedValue(status);
    students[*at] = students[*at].copyWith(changes);
    TeacherGroupChanges groupChanges;
    groupChanges.students = students;
    return std::make_pair(group, group.copyWith(groupChanges));
  }
  return std::nullopt;
}

std::optional<std::pair<TeacherGroup, TeacherGroup>> feeChange(const QList<TeacherGroup> &groups,
                                                               const QString &groupId, double fee) {
  for (const TeacherGroup &group : groups) {
    if (group.id != groupId) continue;
    TeacherGroupChanges changes;
    changes.monthlyFee = fee;
    return std::make_pair(group, group.copyWith(changes));
  }
  return std::nullopt;
}

}  // namespace

QCoro::Task<> FeeLedgerPageState::setStudentFeeStatus(QString groupId, QString studentId, FeeStatus status) {
  const auto change = statusChange(groups_, groupId, studentId, status);
  if (!change) co_return;
  co_await saveChange(change->first, change->second);
}

QCoro::Task<bool> FeeLedgerPageState::setMonthlyFee(QString groupId, QString typedFee) {
  // The dialog refuses what this rule refuses, with the reason; nothing else reaches the ledger.
  const std::optional<double> fee =
      typed_number::read(ledger_numbers::monthlyFeeName, typedFee, ledger_numbers::monthlyFee).value;
  if (!fee) co_return false;
  const auto change = feeChange(groups_, groupId, *fee);
  if (!change) co_return false;
  co_await saveChange(change->first, change->second);
  co_return true;
}

void FeeLedgerPageState::showChange(const TeacherGroup &after) {
  for (TeacherGroup &group : groups_) {
    if (group.id == after.id) {
      group = after;
      break;
    }
  }
  ++changeGeneration_;
  emit changed();
}

QCoro::Task<> FeeLedgerPageState::saveChange(TeacherGroup before, TeacherGroup after) {
  QPointer<FeeLedgerPageState> self(this);
  showChange(after);
  const int generation = changeGeneration_;
  std::optional<TeacherGroup> stored = before;
  const TeacherGroupsSaveResult result =
      co_await TeacherGroupsService::saveGroupChange(std::move(stored), std::move(after));
  if (!self || !result.written || generation != changeGeneration_) co_return;
  groups_ = result.groups;
  if (selectedGroupId_ != fee_ledger::kAllGroups && !selectedGroup()) selectedGroupId_ = fee_ledger::kAllGroups;
  emit changed();
}

QCoro::Task<FeeLedgerPageState::Statement> FeeLedgerPageState::exportStatement(QDate date,
                                                                               std::shared_ptr<WorkProgress> progress) {
  QPointer<FeeLedgerPageState> self(this);
  exporting_ = true;
  emit changed();
  Statement statement;
  // The flag goes down however the export ends; a failure still reaches the caller.
  try {
    statement.bytes =
        co_await FeeStatementPdfBuilder::buildPdfBytes(activeGroups(), teacherName_, date, std::move(progress));
  } catch (...) {
    if (self) {
      exporting_ = false;
      emit changed();
    }
    throw;
  }
  statement.fileName = FeeStatementPdfBuilder::fileName(date);
  if (self) {
    exporting_ = false;
    emit changed();
  }
  co_return statement;
}

#include "moc_fee_ledger_page_state.cpp"
