// Paints one post of the feed as its card (FeedCardModel's row): the author line with its
// picture and buttons, the text, the note, a lock or a fold, and the footer's like, comments,
// save and share. Painted, not built of widgets, so the feed's cards cost their layout and
// their paint, not a styled widget for every button; the poll, exam and pictures are widgets
// the list keeps over their places.
#pragma once
#include <QStyledItemDelegate>

#include "community_screens/feed_card_layout.h"

class FeedCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit FeedCardDelegate(QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  // A caption line the card cuts shows whole over its place.
  bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                 const QModelIndex &index) override;

  // The parts of the row's card, in the coordinates of option.rect (laid out at its width).
  static std::array<QRect, kFeedCardPartCount> partRects(const QStyleOptionViewItem &option, const QModelIndex &index);
};
