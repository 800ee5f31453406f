// A thin line that parts the rows of a sheet or card (horizontal) or the cells of a row
// (vertical). It paints itself in the theme's divider colour and repaints after a switch between
// light and dark, so it shows whatever its parent's background or the style sheet's roles are.
#pragma once
#include <QWidget>

class Divider : public QWidget {
 public:
  explicit Divider(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

  Qt::Orientation orientation() const { return orientation_; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  Qt::Orientation orientation_;
};
