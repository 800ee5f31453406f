// The files the library grid shows, as a list model for a view with a delegate: one row per
// file of the filtered catalogue, however many there are, with whether it is a favourite or
// downloaded. Nothing is built per row; the delegate paints only the rows in sight.
#pragma once
#include <QAbstractListModel>
#include <QSet>

#include "library/post.h"

class LibraryGridModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { favoriteRole = Qt::UserRole + 1, downloadedRole, newRole };

  explicit LibraryGridModel(QObject *parent = nullptr);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  // Qt::DisplayRole and Qt::ToolTipRole: the title; the roles above: yes or no.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

  // The rows are these files, in this order.
  void setPosts(PostList posts);
  // The rows are these places in a catalogue that outlives the model's use of it (nothing is
  // copied, so a keystroke over a large catalogue stays cheap).
  void setRows(const PostList *catalogue, QList<qsizetype> rows);
  void setFavorites(QSet<QString> ids);
  void setDownloaded(QSet<QString> ids);

  const Post &post(int row) const { return (*catalogue_)[rows_[row]]; }
  bool isFavorite(int row) const { return favorites_.contains(post(row).id); }
  bool isDownloaded(int row) const { return downloaded_.contains(post(row).id); }

 private:
  void allRowsChanged(const QList<int> &roles);

  PostList owned_;  // the files given by setPosts
  const PostList *catalogue_ = &owned_;
  QList<qsizetype> rows_;
  QSet<QString> favorites_;
  QSet<QString> downloaded_;
};
