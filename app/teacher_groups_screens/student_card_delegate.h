// Paints one student of the groups page as its card (StudentCardListModel's row): the number,
// the name cut with an ellipsis (whole as its tooltip), the bonus chip and the report and editor buttons; the
// attendance, grades and contact badges; and the day's three attendance buttons, the current
// mark filled with its colour. Painted, not built of widgets, so a group of hundreds costs only
// the cards in sight, and a name of any length only the part a card shows.
#pragma once
#include <QStyledItemDelegate>

#include "teacher_groups_screens/student_card_layout.h"

class StudentCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit StudentCardDelegate(QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  // Over a name the card cuts, the whole name as the tooltip.
  bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                 const QModelIndex &index) override;

  // Where the parts of the row's card lie, in the coordinates of option.rect.
  static student_card_layout::PartRects partRects(const QStyleOptionViewItem &option, const QModelIndex &index);
};
