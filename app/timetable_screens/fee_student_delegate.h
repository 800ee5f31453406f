// Paints one student of the fee ledger (FeeStudentListModel's row) as its line: a round mark in
// the status colour, the name over the group, fee and status, the WhatsApp reminder button for an
// outstanding fee, and the status badge with its menu arrow. Painted, not built of widgets, so a
// ledger of thousands costs only the lines in sight, and a name of any length only what it shows.
#pragma once
#include <QStyledItemDelegate>

#include "timetable_screens/fee_row_layout.h"

class FeeStudentDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit FeeStudentDelegate(QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  // Where the parts of the row's line lie, in the coordinates of option.rect.
  static fee_row_layout::PartRects partRects(const QStyleOptionViewItem &option, const QModelIndex &index);
};
