// Paints one file of the library grid as a card: the drawn cover in the grade's colour with its
// badges (favourite heart, grade, term, downloaded or new), then the title, the kind and author,
// and the pages and size. Painted, not built of widgets, so a grid of thousands of files costs
// only the cards in sight.
#pragma once
#include <QSize>
#include <QStyledItemDelegate>

class LibraryCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // The gap around each card, inside its cell.
  static constexpr int cellMargin = 6;

  explicit LibraryCardDelegate(QObject *parent = nullptr);

  // Every cell has this size (the view gives it from its width).
  void setCellSize(QSize size) { cellSize_ = size; }
  QSize cellSize() const { return cellSize_; }

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  // Where the cover and its favourite heart sit in a cell: the cover on the reading side's
  // start, the heart in its top left corner.
  static QRect coverRect(const QRect &cell, Qt::LayoutDirection direction);
  static QRect heartRect(const QRect &cell, Qt::LayoutDirection direction);

 private:
  QSize cellSize_{320, 212};
};
