#include "platform/ui/drag_reorder.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace drag_reorder {

namespace {

const QString kMime = QStringLiteral("application/x-tarnavelo-row-place");

void startDrag(const QPointer<QWidget> &row, int place) {
  if (!row) return;
  auto *mime = new QMimeData;
  mime->setData(kMime, QByteArray::number(place));
  // Owned by the window, which outlives the rows the drop rebuilds; Qt deletes it when done.
  auto *drag = new QDrag(row->window());
  drag->setMimeData(mime);
  drag->setPixmap(row->grab().scaledToWidth(std::min(row->width(), 360)));
  drag->exec(Qt::MoveAction);
}

class Handle : public QObject {
 public:
  Handle(QWidget *handle, QWidget *row, std::function<int()> place)
      : QObject(handle), row_(row), place_(std::move(place)) {}

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        pressAt_ = static_cast<QMouseEvent *>(event)->position().toPoint();
        dragging_ = false;  // the drag ate the release of the last press
        return true;
      case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (dragging_ || !(move->buttons() & Qt::LeftButton) || !row_ ||
            (move->position().toPoint() - pressAt_).manhattanLength() < QApplication::startDragDistance())
          return true;
        dragging_ = true;
        // Started from the event loop, not inside this handle's event: the drop rebuilds the
        // list, this handle and its row among it, while the drag is still running.
        QMetaObject::invokeMethod(
            qApp, [row = row_, place = place_()] { startDrag(row, place); }, Qt::QueuedConnection);
        return true;
      }
      case QEvent::MouseButtonRelease:
        dragging_ = false;
        return true;  // a tap on the handle is not a tap on its row
      default:
        return false;
    }
  }

 private:
  QPointer<QWidget> row_;
  std::function<int()> place_;
  QPoint pressAt_;
  bool dragging_ = false;
};

class DropTarget : public QObject {
 public:
  DropTarget(QWidget *list, std::function<QList<QWidget *>()> rows, std::function<void(int, int)> move)
      : QObject(list), list_(list), rows_(std::move(rows)), move_(std::move(move)) {}

 protected:
  bool eventFilter(QObject *, QEvent *event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (!drag->mimeData()->hasFormat(kMime)) return false;
        drag->acceptProposedAction();
        return true;
      }
      case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        bool ok = false;
        const int from = drop->mimeData()->data(kMime).toInt(&ok);
        if (!ok) return false;
        drop->acceptProposedAction();
        const int to = dropPlace(list_, rows_(), drop->position().toPoint().y(), from);
        // Told after the drop has ended: the move rebuilds the rows, the dragged one among them.
        if (to != from)
          QMetaObject::invokeMethod(
              this, [this, from, to] { move_(from, to); }, Qt::QueuedConnection);
        return true;
      }
      default:
        return false;
    }
  }

 private:
  QWidget *list_;
  std::function<QList<QWidget *>()> rows_;
  std::function<void(int, int)> move_;
};

}  // namespace

void makeHandle(QWidget *handle, QWidget *row, std::function<int()> place) {
  handle->setCursor(Qt::OpenHandCursor);
  handle->installEventFilter(new Handle(handle, row, std::move(place)));
}

void acceptDrops(QWidget *list, std::function<QList<QWidget *>()> rows, std::function<void(int, int)> move) {
  list->setAcceptDrops(true);
  list->installEventFilter(new DropTarget(list, std::move(rows), std::move(move)));
}

int dropPlace(QWidget *list, const QList<QWidget *> &rows, int y, int from) {
  int place = 0;
  for (QWidget *row : rows) {
    if (row->isHidden()) continue;
    if (y > row->mapTo(list, row->rect().center()).y()) ++place;
  }
  // The place counts the list with the dragged row; without it, places after it move up one.
  return place > from ? place - 1 : place;
}

}  // namespace drag_reorder
