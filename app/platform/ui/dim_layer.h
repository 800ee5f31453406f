// The dim layer laid over the window's content area while a sheet or a dialog is open above it:
// one shade for both, over the whole area (its bars and sticky headers too), so the page behind
// reads as set aside.
#pragma once
#include <QColor>
#include <QPointer>
#include <QWidget>

// The shade itself, for a widget that paints its own backdrop (the sheet's overlay).
QColor dimShade();

class DimLayer : public QWidget {
  Q_OBJECT
 public:
  // Covers host (kept to its size) until the layer is deleted.
  explicit DimLayer(QWidget *host);

 protected:
  void paintEvent(QPaintEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
};
