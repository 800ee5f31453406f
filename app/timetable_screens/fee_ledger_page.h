// The teacher's monthly fee ledger over the private-lesson groups: what this month brought in,
// what is still owed and expected, every student with a fee status changed with one tap, the
// group's monthly fee, a polite WhatsApp reminder to a parent, and the month's statement PDF.
#pragma once
#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

#include "teacher_groups/teacher_group.h"

class FeeLedgerPageState;
class FeeStudentListModel;
class FeeStudentListView;
class PageAppBar;
class QLabel;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

class TeacherFinanceLedgerPage : public QWidget {
  Q_OBJECT
 public:
  // The group to show first; none or empty shows all groups.
  explicit TeacherFinanceLedgerPage(std::optional<QString> groupId = std::nullopt, QWidget *parent = nullptr);
  ~TeacherFinanceLedgerPage() override;

  FeeLedgerPageState *state() const { return state_; }

  QCoro::Task<> editGroupMonthlyFee(TeacherGroup group);
  // Opens the parent's chat with the reminder; without a usable number, or when the chat does not
  // open, copies the reminder and says so.
  QCoro::Task<> sendFeeReminderWhatsApp(TeacherGroup group, GroupStudent student);
  FeeStudentListView *studentList() const { return studentList_; }
  QCoro::Task<> exportFinancePdf();

 private:
  void showState();
  void rebuildLedger();
  QWidget *buildGroupPicker(QWidget *parent);
  QWidget *buildSummaryCard(QWidget *parent);
  QWidget *buildFilterChips(QWidget *parent);

  FeeLedgerPageState *state_;
  PageAppBar *appBar_ = nullptr;
  QToolButton *exportButton_ = nullptr;
  QLabel *notice_ = nullptr;
  QStackedWidget *body_ = nullptr;
  QWidget *loadingView_ = nullptr;
  QWidget *emptyView_ = nullptr;
  QWidget *ledgerView_ = nullptr;
  // The picker, the summary and the chips, built again with every change; the list of students
  // stays and is given its rows.
  QVBoxLayout *heading_ = nullptr;
  FeeStudentListModel *students_ = nullptr;
  FeeStudentListView *studentList_ = nullptr;
  QWidget *noStudents_ = nullptr;
};
