// The row of dots under a tour that goes page by page: one dot per page, the current one a wider
// pill in the theme's primary, the others in the outline colour; a page change grows the new
// pill and shrinks the old one over a short animation. It paints itself from the theme, so it
// follows a switch between light and dark.
#pragma once
#include <QWidget>

class QVariantAnimation;

class PageDots : public QWidget {
 public:
  struct Metrics {
    int dot = 7;  // the height of every dot and the width of the others
    int current = 22;
    int gap = 6;
  };
  static constexpr int kGrowMs = 250;

  explicit PageDots(int count, QWidget *parent = nullptr);
  PageDots(int count, Metrics metrics, QWidget *parent = nullptr);

  void setCurrent(int index);
  int current() const { return current_; }
  int count() const { return count_; }
  // The drawn width of one page's dot, mid-animation included.
  qreal dotWidth(int index) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  int count_;
  Metrics metrics_;
  int current_ = 0;
  int previous_ = 0;
  QVariantAnimation *grow_;
};
