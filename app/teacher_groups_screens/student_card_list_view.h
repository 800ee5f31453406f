// The groups page's list of student cards: a parted list view over StudentCardListModel painted
// by StudentCardDelegate. A click on a card's button or badge, or Enter or Space on the one the
// keyboard rings, tells which student (by stored position) and which part.
#pragma once
#include "platform/ui/parted_list_view.h"
#include "teacher_groups_screens/student_card_layout.h"

class StudentCardDelegate;
class StudentCardListModel;

class StudentCardListView : public PartedListView {
  Q_OBJECT
 public:
  explicit StudentCardListView(StudentCardListModel *model, QWidget *parent = nullptr);

  StudentCardListModel *cardModel() const { return model_; }
  // A part of a row's card, in the viewport's coordinates (empty for a row out of range).
  QRect partRect(int row, StudentCardPart part) const { return partRectOf(row, static_cast<int>(part)); }

 signals:
  void partClicked(int position, StudentCardPart part);

 protected:
  QRect partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const override;
  QList<int> pressableParts(int row) const override;
  QString partToolTip(int row, int part) const override;
  QString partAccessibleName(int row, int part) const override;

 private:
  StudentCardListModel *model_;
  StudentCardDelegate *delegate_;
};
