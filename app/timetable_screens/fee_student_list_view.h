// The fee ledger's list of students: a parted list view over FeeStudentListModel painted by
// FeeStudentDelegate. A press on the reminder asks for the reminder; a press on the badge
// toggles paid and outstanding; its arrow opens the menu of the three statuses. The keyboard
// reaches the same parts with Tab, and Enter or Space presses the one ringed.
#pragma once
#include <QPersistentModelIndex>

#include "platform/ui/parted_list_view.h"
#include "timetable/fee_status.h"
#include "timetable_screens/fee_row_layout.h"

class FeeStudentListModel;
class QMenu;

class FeeStudentListView : public PartedListView {
  Q_OBJECT
 public:
  explicit FeeStudentListView(FeeStudentListModel *model, QWidget *parent = nullptr);

  FeeStudentListModel *feeModel() const { return model_; }
  QRect partRect(int row, FeeRowPart part) const { return partRectOf(row, static_cast<int>(part)); }
  // The menu of the three statuses, while it is open for a row ("feeStatusMenu").
  QMenu *statusMenu() const { return menu_; }

 signals:
  void reminderPressed(int row);
  void statusChosen(int row, FeeStatus status);

 protected:
  QRect partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const override;
  QList<int> pressableParts(int row) const override;
  QString partToolTip(int row, int part) const override;

 private:
  void pressed(int row, FeeRowPart part);
  void openStatusMenu(int row);

  FeeStudentListModel *model_;
  QMenu *menu_ = nullptr;
  // The row the open menu is for; it goes invalid when the rows are drawn again meanwhile.
  QPersistentModelIndex menuRow_;
};
