#include "library_screens/library_grid_model.h"

LibraryGridModel::LibraryGridModel(QObject *parent) : QAbstractListModel(parent) {}

int LibraryGridModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LibraryGridModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  const Post &post = this->post(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
      return post.title;
    case favoriteRole:
      return favorites_.contains(post.id);
    case downloadedRole:
      return downloaded_.contains(post.id);
    case newRole:
      return post.isNew();
    default:
      return {};
  }
}

void LibraryGridModel::setPosts(PostList posts) {
  beginResetModel();
  owned_ = std::move(posts);
  catalogue_ = &owned_;
  rows_.resize(owned_.size());
  for (qsizetype i = 0; i < rows_.size(); ++i) rows_[i] = i;
  endResetModel();
}

void LibraryGridModel::setRows(const PostList *catalogue, QList<qsizetype> rows) {
  beginResetModel();
  owned_.clear();
  catalogue_ = catalogue;
  rows_ = std::move(rows);
  endResetModel();
}

void LibraryGridModel::setFavorites(QSet<QString> ids) {
  favorites_ = std::move(ids);
  allRowsChanged({favoriteRole});
}

void LibraryGridModel::setDownloaded(QSet<QString> ids) {
  downloaded_ = std::move(ids);
  allRowsChanged({downloadedRole});
}

void LibraryGridModel::allRowsChanged(const QList<int> &roles) {
  if (rows_.isEmpty()) return;
  emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1), roles);
}

#include "moc_library_grid_model.cpp"
