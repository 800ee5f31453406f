#include "library_screens/library_grid_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>

#include "library_screens/library_card_delegate.h"
#include "library_screens/library_grid_model.h"
#include "platform/ui/transparent_scroll.h"

LibraryGridView::LibraryGridView(LibraryGridModel *model, QWidget *parent)
    : QListView(parent), model_(model), delegate_(new LibraryCardDelegate(this)) {
  setObjectName(QStringLiteral("libraryGrid"));
  setModel(model_);
  setItemDelegate(delegate_);
  // One size for every cell: the view places thousands of rows without asking each one.
  setUniformItemSizes(true);
  setViewMode(QListView::ListMode);
  setFlow(QListView::LeftToRight);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setMovement(QListView::Static);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  // The page's background shows between the cards.
  viewport()->setAutoFillBackground(false);
  makeScrollTransparent(this);
  connect(model_, &QAbstractItemModel::modelReset, this, &LibraryGridView::fitHeight);
  connect(model_, &QAbstractItemModel::layoutChanged, this, &LibraryGridView::fitHeight);
  connect(model_, &QAbstractItemModel::rowsInserted, this, &LibraryGridView::fitHeight);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &LibraryGridView::fitHeight);
  fitCells();
  fitHeight();
}

int LibraryGridView::heightForRows() const {
  const int perRow = std::max(1, (viewport()->width() - 2) / std::max(1, delegate_->cellSize().width()));
  const qint64 rows = (model_->rowCount() + perRow - 1) / perRow;
  return static_cast<int>(std::min<qint64>(rows * cellHeight + 2, QWIDGETSIZE_MAX));
}

void LibraryGridView::fitHeight() {
  const int height = heightForRows();
  if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
}

QRect LibraryGridView::heartRect(int row) const {
  if (row < 0 || row >= model_->rowCount()) return {};
  return LibraryCardDelegate::heartRect(visualRect(model_->index(row)), layoutDirection());
}

void LibraryGridView::fitCells() {
  // Two cells must fit inside the width, or the flow wraps after one.
  const int width = std::max(200, (viewport()->width() - 2) / 2);
  const QSize cell(width, cellHeight);
  if (delegate_->cellSize() == cell) return;
  delegate_->setCellSize(cell);
  setGridSize(cell);
}

void LibraryGridView::resizeEvent(QResizeEvent *event) {
  fitCells();
  QListView::resizeEvent(event);
  if (event->size().width() != event->oldSize().width()) fitHeight();
}

void LibraryGridView::mousePressEvent(QMouseEvent *event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  pressedRow_ = event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
  QListView::mousePressEvent(event);
}

void LibraryGridView::mouseReleaseEvent(QMouseEvent *event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  const int pressed = std::exchange(pressedRow_, -1);
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !index.isValid() || index.row() != pressed) return;
  if (heartRect(index.row()).contains(at))
    emit favoriteToggled(index.row());
  else
    emit cardOpened(index.row());
}

void LibraryGridView::keyPressEvent(QKeyEvent *event) {
  const bool open = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
  if (open && currentIndex().isValid()) {
    emit cardOpened(currentIndex().row());
    return;
  }
  QListView::keyPressEvent(event);
}

#include "moc_library_grid_view.cpp"
