#include "platform/ui/dim_layer.h"

#include <QEvent>
#include <QPainter>

QColor dimShade() { return QColor(0, 0, 0, 110); }

DimLayer::DimLayer(QWidget *host) : QWidget(host) {
  setObjectName(QStringLiteral("dimLayer"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(host->rect());
  host->installEventFilter(this);
  show();
  raise();
}

bool DimLayer::eventFilter(QObject *watched, QEvent *event) {
  if (watched == parent() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  // A bar or a sticky header raised later stays under the shade.
  if (watched == parent() && event->type() == QEvent::ChildAdded) raise();
  return false;
}

void DimLayer::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), dimShade()); }

#include "moc_dim_layer.cpp"
