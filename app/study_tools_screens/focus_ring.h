// The focus timer's ring: the share of the period left, in the mode's colour over a faint track.
#pragma once
#include <QWidget>

class FocusRing : public QWidget {
 public:
  // How far from the ring's outer edge what it holds keeps: past the stroke, with the room the
  // round inside loses towards its top and bottom.
  static constexpr int innerMargin = 34;

  explicit FocusRing(QWidget *parent = nullptr);
  void setProgress(double fraction, const QColor &color);
  QSize sizeHint() const override { return {250, 250}; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  double fraction_ = 1;
  QColor color_;
};
