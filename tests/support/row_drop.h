// Drops on a widget as the pointer would at the end of a drag: the drag enters, then drops.
#pragma once
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <memory>

// What a row's handle carries when the row dragged from `place` is dragged.
inline std::unique_ptr<QMimeData> draggedRow(int place) {
  auto mime = std::make_unique<QMimeData>();
  mime->setData(QStringLiteral("application/x-tarnavelo-row-place"), QByteArray::number(place));
  return mime;
}

// True when `target` took the drop of `mime` at `at` (in its coordinates).
inline bool dropOn(QWidget *target, const QMimeData &mime, QPoint at) {
  QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}
