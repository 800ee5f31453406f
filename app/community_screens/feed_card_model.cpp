/*
 * Serves the feed's cards as list rows and brings in their avatars later. Setting the cards resets
 * the model, then every row takes a picture that is ready or starts a detached load. A finished
 * load finds its row again by post id, since rows may have changed meanwhile. A card's geometry is
 * a cached layout, cleared when the card is changed or the heights of its widgets no longer match.
 */
#include "community_screens/feed_card_model.h"

#include <QPointer>

#include "community_screens/feed_card_layout.h"
#include "platform/core/detached_task.h"
#include "teacher_accounts/teacher_picture_loader.h"

namespace {
// The size the avatars of the feed are decoded at.
const QSize kAvatarDecode(130, 130);

QCoro::Task<> loadPicture(QPointer<FeedCardModel> model, QString postId, QString value,
                          std::function<void(FeedCardModel *, int, const QImage &)> done) {
  const QImage image = co_await teacher_pictures::load(value, kAvatarDecode);
  // The model may be gone after the wait, or the load may have given no image; either way nothing
  // is painted.
  if (!model || image.isNull()) co_return;
  const int row = model->rowOf(postId);
  if (row >= 0) done(model, row, image);
}
}  // namespace

int FeedCardModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(cards_.size());
}

QVariant FeedCardModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const FeedCard &c = card(index.row());
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    QStringList said{c.authorLine, c.captionLine};
    if (c.kind == FeedCardKind::full) {
      said << c.bodyShown.left(400) << c.likeText << c.commentsText;
    } else {
      said << c.lockMessage;
    }
    said.removeAll(QString());
    return said.join(QStringLiteral(u"، "));
  }
  return {};
}

void FeedCardModel::setCards(std::vector<FeedCard> cards) {
  beginResetModel();
  cards_ = std::move(cards);
  endResetModel();
  // Started after the reset has ended, so a load that reports its row names one the views already
  // know.
  for (int row = 0; row < rowCount(); ++row) loadAvatar(row);
}

int FeedCardModel::rowOf(const QString &postId) const {
  for (size_t row = 0; row < cards_.size(); ++row)
    if (cards_[row].post.id == postId) return static_cast<int>(row);
  return -1;
}

void FeedCardModel::updateCard(int row, const std::function<void(FeedCard &)> &change) {
  if (row < 0 || row >= rowCount()) return;
  FeedCard &c = cards_[static_cast<size_t>(row)];
  change(c);
  c.geometry = FeedCard::Geometry{};
  emit cardChanged(row);
  emit dataChanged(index(row), index(row));
}

bool FeedCardModel::forgetChangedGeometry() {
  bool changed = false;
  for (FeedCard &c : cards_) {
    // A negative width marks a card without a layout, so there is nothing to compare.
    if (c.geometry.width < 0 ||
        feed_card_layout::heldHeights(c, c.geometry.width - 2 * feed_card_layout::padX) == c.geometry.widgetHeights)
      continue;
    c.geometry = FeedCard::Geometry{};
    changed = true;
  }
  return changed;
}

void FeedCardModel::loadAvatar(int row) {
  FeedCard &c = cards_[static_cast<size_t>(row)];
  if (c.photo.isEmpty() || !c.avatarPicture.isNull()) return;
  c.avatarPicture = teacher_pictures::ready(c.photo, kAvatarDecode);
  // One load per card: the flag stays set even if the load fails. An inline data:image value is
  // not loaded either, so what ready() gave stands.
  if (!c.avatarPicture.isNull() || c.photo.startsWith(QStringLiteral("data:image")) || c.avatarAsked) return;
  c.avatarAsked = true;
  runDetached(loadPicture(this, c.post.id, c.photo, [](FeedCardModel *model, int at, const QImage &image) {
    model->cards_[static_cast<size_t>(at)].avatarPicture = image;
    emit model->dataChanged(model->index(at), model->index(at));
  }));
}

#include "moc_feed_card_model.cpp"
