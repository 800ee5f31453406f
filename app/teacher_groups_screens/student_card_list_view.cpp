#include "teacher_groups_screens/student_card_list_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QMouseEvent>
#include <QToolTip>

#include "platform/ui/transparent_scroll.h"
#include "teacher_groups_screens/student_card_delegate.h"
#include "teacher_groups_screens/student_card_list_model.h"

namespace {
constexpr int kRowHeight = student_card_layout::cardHeight + student_card_layout::cardGap;

// What a card does when pressed, in the order a reader meets it.
constexpr StudentCardPart kPressableParts[] = {
    StudentCardPart::bonusChip,   StudentCardPart::parentReportButton, StudentCardPart::editStudentButton,
    StudentCardPart::gradesBadge, StudentCardPart::contactBadge,       StudentCardPart::markPresent,
    StudentCardPart::markAbsent,  StudentCardPart::markLate,
};
constexpr int kPressableCount = int(std::size(kPressableParts));

int pressableIndex(StudentCardPart part) {
  const auto *it = std::find(std::begin(kPressableParts), std::end(kPressableParts), part);
  return int(it - std::begin(kPressableParts));
}
}  // namespace

StudentCardListView::StudentCardListView(StudentCardListModel *model, QWidget *parent)
    : QListView(parent), model_(model), delegate_(new StudentCardDelegate(this)) {
  setObjectName(QStringLiteral("studentCards"));
  setModel(model_);
  setItemDelegate(delegate_);
  // One height for every card: the view places hundreds of rows without asking each one.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAutoScroll(false);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  // The page's background shows between the cards.
  setAutoFillBackground(false);
  viewport()->setAutoFillBackground(false);
  makeScrollTransparent(this);
  setFrameShape(QFrame::NoFrame);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    fitHeight();
    // The rows were drawn again (a mark, a filter): the keyboard stays on its card while it is there.
    if (keyboardRow_ >= model_->rowCount())
      setKeyboardPart(-1, std::nullopt);
    else if (keyboardRow_ >= 0)
      setCurrentIndex(model_->index(keyboardRow_));
  });
  connect(model_, &QAbstractItemModel::rowsInserted, this, &StudentCardListView::fitHeight);
  connect(model_, &QAbstractItemModel::rowsRemoved, this, &StudentCardListView::fitHeight);
  fitHeight();
}

void StudentCardListView::fitHeight() {
  // As tall as its cards: the page around it scrolls, and the view draws only what is in sight.
  setFixedHeight(model_->rowCount() * kRowHeight);
  updateGeometry();
}

QSize StudentCardListView::sizeHint() const { return {QListView::sizeHint().width(), model_->rowCount() * kRowHeight}; }

QSize StudentCardListView::minimumSizeHint() const { return {0, model_->rowCount() * kRowHeight}; }

QRect StudentCardListView::partRect(int row, StudentCardPart part) const {
  if (row < 0 || row >= model_->rowCount()) return {};
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QModelIndex index = model_->index(row);
  option.rect = visualRect(index);
  return StudentCardDelegate::partRects(option, index)[static_cast<int>(part)];
}

std::optional<StudentCardPart> StudentCardListView::partUnder(const QPoint &point, int *row) const {
  const QModelIndex index = indexAt(point);
  *row = index.isValid() ? index.row() : -1;
  if (!index.isValid()) return std::nullopt;
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  return student_card_layout::partAt(StudentCardDelegate::partRects(option, index), point);
}

bool StudentCardListView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::ToolTip) {
    auto *help = static_cast<QHelpEvent *>(event);
    int row = -1;
    const auto part = partUnder(help->pos(), &row);
    QString tip;
    if (part == StudentCardPart::parentReportButton) tip = QStringLiteral(u"تقرير ولي الأمر PDF / واتساب");
    if (part == StudentCardPart::editStudentButton) tip = QStringLiteral(u"تعديل بيانات الطالب");
    if (tip.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), tip, viewport());
    return true;
  }
  return QListView::viewportEvent(event);
}

void StudentCardListView::mousePressEvent(QMouseEvent *event) {
  pressedPart_ =
      event->button() == Qt::LeftButton ? partUnder(event->position().toPoint(), &pressedRow_) : std::nullopt;
  QListView::mousePressEvent(event);
}

void StudentCardListView::mouseReleaseEvent(QMouseEvent *event) {
  int row = -1;
  const auto part = partUnder(event->position().toPoint(), &row);
  const auto pressed = std::exchange(pressedPart_, std::nullopt);
  const int pressedRow = std::exchange(pressedRow_, -1);
  QListView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !part || part != pressed || row != pressedRow) return;
  emit partClicked(model_->listed(row).position, *part);
}

void StudentCardListView::mouseMoveEvent(QMouseEvent *event) {
  int row = -1;
  const bool control = partUnder(event->position().toPoint(), &row).has_value();
  viewport()->setCursor(control ? Qt::PointingHandCursor : Qt::ArrowCursor);
  QListView::mouseMoveEvent(event);
}

void StudentCardListView::setKeyboardPart(int row, std::optional<StudentCardPart> part) {
  keyboardRow_ = part ? row : -1;
  keyboardPart_ = part;
  delegate_->setKeyboardPart(part);
  if (row >= 0) {
    const QModelIndex index = model_->index(row);
    setCurrentIndex(index);
    // The page around the list scrolls: bring the card into its sight.
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
      auto *page = qobject_cast<QScrollArea *>(up);
      if (!page || !page->widget() || !page->widget()->isAncestorOf(this)) continue;
      const QPoint middle = viewport()->mapTo(page->widget(), visualRect(index).center());
      page->ensureVisible(middle.x(), middle.y(), 0, kRowHeight / 2 + student_card_layout::cardGap);
      break;
    }
  }
  viewport()->update();
}

void StudentCardListView::focusInEvent(QFocusEvent *event) {
  QListView::focusInEvent(event);
  if (model_->rowCount() == 0) return;
  if (event->reason() == Qt::TabFocusReason) setKeyboardPart(0, kPressableParts[0]);
  if (event->reason() == Qt::BacktabFocusReason)
    setKeyboardPart(model_->rowCount() - 1, kPressableParts[kPressableCount - 1]);
}

bool StudentCardListView::focusNextPrevChild(bool next) {
  const int row = keyboardRow_;
  if (hasFocus() && keyboardPart_ && row >= 0 && row < model_->rowCount()) {
    const int step = pressableIndex(*keyboardPart_) + (next ? 1 : -1);
    if (step >= 0 && step < kPressableCount) {
      setKeyboardPart(row, kPressableParts[step]);
      return true;
    }
    const int nextRow = row + (next ? 1 : -1);
    if (nextRow >= 0 && nextRow < model_->rowCount()) {
      setKeyboardPart(nextRow, kPressableParts[next ? 0 : kPressableCount - 1]);
      return true;
    }
  }
  setKeyboardPart(-1, std::nullopt);
  return QListView::focusNextPrevChild(next);
}

void StudentCardListView::keyPressEvent(QKeyEvent *event) {
  const int row = keyboardRow_;
  const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
  if (press && keyboardPart_ && row >= 0 && row < model_->rowCount()) {
    emit partClicked(model_->listed(row).position, *keyboardPart_);
    return;
  }
  QListView::keyPressEvent(event);
}

// The page around the list scrolls; the list itself has nothing to scroll.
void StudentCardListView::wheelEvent(QWheelEvent *event) { event->ignore(); }

#include "moc_student_card_list_view.cpp"
