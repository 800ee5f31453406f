// The focus timer's ring: the share of the period left, in the mode's colour over a faint track.
#pragma once
#include <QWidget>

class FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget *parent = nullptr);
  void setProgress(double fraction, const QColor &color);
  QSize sizeHint() const override { return {250, 250}; }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  double fraction_ = 1;
  QColor color_;
};
