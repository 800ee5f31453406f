// The feed's list of post cards: a parted list view over FeedCardModel painted by
// FeedCardDelegate, each row as tall as its card. A click on a card's button or link, or Enter
// or Space on the one the keyboard rings, tells which post and which part; the poll, exam and
// pictures of a card are widgets kept over their places.
#pragma once
#include "community_screens/feed_card.h"
#include "platform/ui/parted_list_view.h"

class FeedCardModel;

class FeedCardListView : public PartedListView {
  Q_OBJECT
 public:
  explicit FeedCardListView(FeedCardModel *model, QWidget *parent = nullptr);

  FeedCardModel *cardModel() const { return model_; }
  // A part of a post's card, in the viewport's coordinates (empty when the post or part is not shown).
  QRect partRect(const QString &postId, FeedCardPart part) const;
  // Keeps the card's poll, exam and pictures over their places (after the model's rows changed).
  void placeCardWidgets();
  QString partToolTip(int row, int part) const override;
  QString partAccessibleName(int row, int part) const override;

 signals:
  void partClicked(const QString &postId, FeedCardPart part);

 protected:
  QRect partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const override;
  QList<int> pressableParts(int row) const override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  FeedCardModel *model_;
  bool refitQueued_ = false;
};
