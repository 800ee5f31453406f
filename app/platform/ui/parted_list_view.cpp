#include "platform/ui/parted_list_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolTip>

#include "platform/ui/app_theme.h"
#include "platform/ui/parted_list_accessible.h"
#include "platform/ui/transparent_scroll.h"

PartedListView::PartedListView(int rowHeight, QWidget *parent) : QListView(parent), rowHeight_(rowHeight) {
  // One height for every row: the view places thousands of rows without asking each one.
  setUniformItemSizes(rowHeight != ownHeights);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAutoScroll(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setMouseTracking(true);
  // The page's background shows between the cards.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  makeScrollTransparent(this);
  setFrameShape(QFrame::NoFrame);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  parted_list_accessible::install();
}

void PartedListView::setRowsModel(QAbstractItemModel *model) {
  setModel(model);
  connect(model, &QAbstractItemModel::modelReset, this, [this] {
    // The pointer's part is found again when it moves.
    hoveredRow_ = -1;
    hoveredPart_.reset();
    fitHeight();
    keepKeyboardOnReset();
    rowsChanged();
  });
  connect(model, &QAbstractItemModel::rowsInserted, this, &PartedListView::rowsChanged);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &PartedListView::rowsChanged);
  fitHeight();
}

int PartedListView::rowsHeight() const {
  if (!model()) return 0;
  if (rowHeight_ != ownHeights) return model()->rowCount() * rowHeight_;
  int height = 0;
  for (int row = 0; row < model()->rowCount(); ++row) height += sizeHintForIndex(model()->index(row, 0)).height();
  return height;
}

void PartedListView::rowsChanged() {
  fitHeight();
  parted_list_accessible::rowsChanged(this);
}

void PartedListView::fitHeight() {
  // As tall as its rows: the page around it scrolls, and the view draws only what is in sight.
  setFixedHeight(rowsHeight());
  updateGeometry();
}

void PartedListView::refitRows() {
  fitHeight();
  scheduleDelayedItemsLayout();
}

void PartedListView::placeOverPart(QWidget *widget, int row, int part) {
  widget->setParent(viewport());
  partWidgets_.append({widget, row, part});
  const QRect box = partRectOf(row, part);
  if (!box.isEmpty()) widget->setGeometry(box);
  widget->show();
}

void PartedListView::forgetPartWidgets() { partWidgets_.clear(); }

void PartedListView::placePartWidgets() {
  for (const PartWidget &held : std::as_const(partWidgets_)) {
    if (!held.widget) continue;
    const QRect box = partRectOf(held.row, held.part);
    held.widget->setVisible(!box.isEmpty());
    if (!box.isEmpty() && held.widget->geometry() != box) held.widget->setGeometry(box);
  }
}

void PartedListView::updateGeometries() {
  QListView::updateGeometries();
  placePartWidgets();
}

void PartedListView::resizeEvent(QResizeEvent *event) {
  const int oldWidth = event->oldSize().width();
  QListView::resizeEvent(event);
  // Rows of their own height are as tall as their content at this width.
  if (rowHeight_ == ownHeights && oldWidth != event->size().width()) {
    fitHeight();
    doItemsLayout();
  }
}

void PartedListView::keepKeyboardOnReset() {
  if (keyboardRow_ < 0) return;
  if (keyboardRow_ >= model()->rowCount() || !keyboardPart_ || !pressableParts(keyboardRow_).contains(*keyboardPart_))
    setKeyboardPart(-1, std::nullopt);
  else
    setCurrentIndex(model()->index(keyboardRow_, 0));
}

QSize PartedListView::sizeHint() const { return {QListView::sizeHint().width(), model() ? minimumHeight() : 0}; }

QSize PartedListView::minimumSizeHint() const { return {0, model() ? minimumHeight() : 0}; }

QString PartedListView::partToolTip(int, int) const { return {}; }

QString PartedListView::rowAccessibleName(int row) const {
  return model() ? model()->index(row, 0).data(Qt::DisplayRole).toString() : QString();
}

QString PartedListView::partAccessibleName(int row, int part) const { return partToolTip(row, part); }

void PartedListView::pressPart(int row, int part) {
  if (row < 0 || !model() || row >= model()->rowCount() || !pressableParts(row).contains(part)) return;
  emit partPressed(row, part);
}

void PartedListView::focusPart(int row, int part) {
  if (row < 0 || !model() || row >= model()->rowCount() || !pressableParts(row).contains(part)) return;
  setFocus(Qt::OtherFocusReason);
  setKeyboardPart(row, part);
}

QRect PartedListView::partRectOf(int row, int part) const {
  if (!model() || row < 0 || row >= model()->rowCount()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QModelIndex index = model()->index(row, 0);
  option.rect = visualRect(index);
  return partRectIn(option, index, part);
}

std::optional<int> PartedListView::partUnder(const QPoint &point, int *row) const {
  const QModelIndex index = indexAt(point);
  *row = index.isValid() ? index.row() : -1;
  if (!index.isValid()) return std::nullopt;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  for (const int part : pressableParts(index.row()))
    if (partRectIn(option, index, part).contains(point)) return part;
  return std::nullopt;
}

bool PartedListView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    int row = -1;
    const auto part = partUnder(help->pos(), &row);
    const QString tip = part ? partToolTip(row, *part) : QString();
    // Elsewhere on a row its delegate answers (a name cut short shows whole there).
    if (tip.isEmpty() && !part) return QListView::viewportEvent(event);
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
  }
  return QListView::viewportEvent(event);
}

void PartedListView::mousePressEvent(QMouseEvent *event) {
  pressedPart_ =
      event->button() == Qt::LeftButton ? partUnder(event->position().toPoint(), &pressedRow_) : std::nullopt;
  QListView::mousePressEvent(event);
}

void PartedListView::mouseReleaseEvent(QMouseEvent *event) {
  int row = -1;
  const auto part = partUnder(event->position().toPoint(), &row);
  const auto pressed = std::exchange(pressedPart_, std::nullopt);
  const int pressedRow = std::exchange(pressedRow_, -1);
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !part || part != pressed || row != pressedRow) return;
  emit partPressed(row, *part);
}

void PartedListView::mouseMoveEvent(QMouseEvent *event) {
  int row = -1;
  const std::optional<int> part = partUnder(event->position().toPoint(), &row);
  viewport()->setCursor(part ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (part != hoveredPart_ || (part && row != hoveredRow_)) {
    hoveredRow_ = part ? row : -1;
    hoveredPart_ = part;
    viewport()->update();
  }
  QListView::mouseMoveEvent(event);
}

void PartedListView::leaveEvent(QEvent *event) {
  if (hoveredPart_) viewport()->update();
  hoveredRow_ = -1;
  hoveredPart_.reset();
  QListView::leaveEvent(event);
}

std::optional<int> PartedListView::hoveredPart(const QStyleOptionViewItem &option, const QModelIndex &index) {
  const auto *view = qobject_cast<const PartedListView *>(option.widget);
  if (!view || view->hoveredRow_ != index.row()) return std::nullopt;
  return view->hoveredPart_;
}

void PartedListView::setKeyboardPart(int row, std::optional<int> part) {
  keyboardRow_ = part ? row : -1;
  keyboardPart_ = part;
  if (row >= 0 && part) {
    const QModelIndex index = model()->index(row, 0);
    setCurrentIndex(index);
    // The page around the list scrolls: bring the row into its sight.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
      auto *page = qobject_cast<QScrollArea *>(up);
      if (!page || !page->widget() || !page->widget()->isAncestorOf(this)) continue;
      const QPoint middle = viewport()->mapTo(page->widget(), visualRect(index).center());
      page->ensureVisible(middle.x(), middle.y(), 0, visualRect(index).height() / 2 + 10);
      break;
    }
  }
  viewport()->update();
  parted_list_accessible::keyboardMoved(this);
}

void PartedListView::focusInEvent(QFocusEvent *event) {
  QListView::focusInEvent(event);
  if (!model() || model()->rowCount() == 0) return;
  if (event->reason() == Qt::TabFocusReason) {
    const QList<int> parts = pressableParts(0);
    if (!parts.isEmpty()) setKeyboardPart(0, parts.first());
  }
  if (event->reason() == Qt::BacktabFocusReason) {
    const int last = model()->rowCount() - 1;
    const QList<int> parts = pressableParts(last);
    if (!parts.isEmpty()) setKeyboardPart(last, parts.last());
  }
}

bool PartedListView::focusNextPrevChild(bool next) {
  const int row = keyboardRow_;
  if (hasFocus() && keyboardPart_ && row >= 0 && row < model()->rowCount()) {
    const QList<int> parts = pressableParts(row);
    const int step = int(parts.indexOf(*keyboardPart_)) + (next ? 1 : -1);
    if (step >= 0 && step < parts.size()) {
      setKeyboardPart(row, parts[step]);
      return true;
    }
    for (int other = row + (next ? 1 : -1); other >= 0 && other < model()->rowCount(); other += next ? 1 : -1) {
      const QList<int> otherParts = pressableParts(other);
      if (otherParts.isEmpty()) continue;
      setKeyboardPart(other, next ? otherParts.first() : otherParts.last());
      return true;
    }
  }
  setKeyboardPart(-1, std::nullopt);
  return QListView::focusNextPrevChild(next);
}

void PartedListView::keyPressEvent(QKeyEvent *event) {
  const int row = keyboardRow_;
  const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
  if (press && keyboardPart_ && row >= 0 && row < model()->rowCount()) {
    emit partPressed(row, *keyboardPart_);
    return;
  }
  QListView::keyPressEvent(event);
}

// The page around the list scrolls; the list itself has nothing to scroll.
void PartedListView::wheelEvent(QWheelEvent *event) { event->ignore(); }

std::optional<int> PartedListView::ringedPart(const QStyleOptionViewItem &option) {
  const auto *view = qobject_cast<const PartedListView *>(option.widget);
  if (!view || !(option.state & QStyle::State_HasFocus)) return std::nullopt;
  return view->keyboardPart();
}

void PartedListView::paintRing(QPainter *painter, const QRect &part, qreal radius) {
  painter->save();
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(AppTheme::current().primary, 2));
  painter->drawRoundedRect(QRectF(part.adjusted(-3, -3, 3, 3)), radius, radius);
  painter->restore();
}

#include "moc_parted_list_view.cpp"
