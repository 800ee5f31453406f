// The row of dots under a tour that goes page by page: one dot per page, the current one a wider
// pill in the theme's primary, the others in the outline colour. It paints itself from the theme,
// so it follows a switch between light and dark.
#pragma once
#include <QWidget>

class PageDots : public QWidget {
 public:
  explicit PageDots(int count, QWidget *parent = nullptr);

  void setCurrent(int index);
  int current() const { return current_; }
  int count() const { return count_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int count_;
  int current_ = 0;
};
