// The state of the fee ledger page: the groups as last read or saved, the group shown (or all),
// the status filter, the teacher's name, the first load and a running statement export, and
// the notice about ledger entries the store could not read. Changes are shown at once and saved
// as changes of one group through the groups store, so another writer's change is kept and the
// page adopts the ledger the store gives back.
#pragma once
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "platform/core/work_progress.h"
#include "teacher_groups/teacher_group.h"
#include "timetable/fee_ledger_totals.h"
#include "timetable/fee_status.h"

class FeeLedgerPageState : public QObject {
  Q_OBJECT
 public:
  static QString defaultTeacherName();  // "أستاذ اللغة الإنجليزية"

  // An empty or missing id shows all groups.
  explicit FeeLedgerPageState(std::optional<QString> groupId, QObject *parent = nullptr);

  // The first load: the teacher's name, then the groups.
  QCoro::Task<> load();

  bool isLoading() const { return loading_; }
  bool isExporting() const { return exporting_; }
  const QList<TeacherGroup> &groups() const { return groups_; }
  // fee_ledger::kAllGroups or a group id.
  const QString &selectedGroupId() const { return selectedGroupId_; }
  // "all", "paid", "due" or "exempt".
  const QString &statusFilter() const { return statusFilter_; }
  const QString &teacherName() const { return teacherName_; }
  const QString &keptAsideNotice() const { return keptAsideNotice_; }

  QList<TeacherGroup> activeGroups() const;
  // The summary over every student of the active groups, whatever the filter.
  FeeLedgerTotals totals() const;
  // The group selected when it exists; none for all groups.
  std::optional<TeacherGroup> selectedGroup() const;
  // Whether the student passes the status filter.
  bool passesFilter(const GroupStudent &student) const;

  void selectGroup(const QString &groupId);
  void setStatusFilter(const QString &filter);

  // Stores a new status for one student; nothing when the group or the student is gone.
  QCoro::Task<> setStudentFeeStatus(QString groupId, QString studentId, FeeStatus status);
  // Stores a group's new monthly fee, as typed (decimals kept); false, and nothing changed, when
  // the text is not a finite number of at least zero or the group is gone.
  QCoro::Task<bool> setMonthlyFee(QString groupId, QString typedFee);

  // The statement of the active groups as PDF bytes, with its file name; the exporting flag is
  // on while it is made and off afterwards, whether it ended well or not. It is made off the
  // window's thread, telling its pages to `progress`; no bytes when that was cancelled.
  struct Statement {
    QByteArray bytes;
    QString fileName;
  };
  QCoro::Task<Statement> exportStatement(QDate date, std::shared_ptr<WorkProgress> progress = {});

 signals:
  void changed();

 private:
  QCoro::Task<> saveChange(TeacherGroup before, TeacherGroup after);
  void showChange(const TeacherGroup &after);

  QList<TeacherGroup> groups_;
  QString selectedGroupId_;
  QString statusFilter_ = QStringLiteral("all");
  QString teacherName_;
  QString keptAsideNotice_;
  bool loading_ = true;
  bool exporting_ = false;
  // Changes the page has shown; the store's answer to a save is adopted only when no newer
  // change has been shown since.
  int changeGeneration_ = 0;
};
