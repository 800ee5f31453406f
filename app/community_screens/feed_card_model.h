// The feed's cards as a list model: one row per post shown, each a FeedCard the delegate paints.
// A row's name for accessibility reads its author, its line and its text; the author's picture
// comes in when it is loaded and repaints its row.
#pragma once
#include <QAbstractListModel>
#include <vector>

#include "community_screens/feed_card.h"

class FeedCardModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;

  void setCards(std::vector<FeedCard> cards);
  const std::vector<FeedCard> &cards() const { return cards_; }
  const FeedCard &card(int row) const { return cards_[static_cast<size_t>(row)]; }
  // The row of a post; -1 when it is not shown.
  int rowOf(const QString &postId) const;
  // Changes one card in place (a text unfolded); its row is laid out again.
  void updateCard(int row, const std::function<void(FeedCard &)> &change);
  // The cards whose poll, exam or pictures changed height are laid out again; whether any did.
  bool forgetChangedGeometry();

 signals:
  void cardChanged(int row);

 private:
  void loadAvatar(int row);
  std::vector<FeedCard> cards_;
};
