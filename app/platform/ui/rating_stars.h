// A rating shown as a row of stars, the counted ones filled in the gold of ratings and the rest
// outlined. The first star sits where reading starts (the right in Arabic), so a rating fills
// from there on every screen: a review's summary, a review, a game's card and the stars a user
// picks. A rating the user gives takes a click or the arrow keys and reports it through rated.
#pragma once
#include <QColor>
#include <QWidget>

class RatingStars : public QWidget {
  Q_OBJECT

 public:
  explicit RatingStars(int count = 5, QWidget *parent = nullptr);

  // Values outside 0..count are clamped.
  void setFilled(int filled);
  int filled() const { return filled_; }
  int count() const { return count_; }
  // Each star's side in pixels.
  void setStarSize(int pixels);
  // The stars are painted in this colour instead of the gold of ratings (white text on a game's
  // card shows them in a pale gold).
  void setColor(const QColor &color);
  // The user picks a rating: a click on a star, or the arrow keys, the home and end keys.
  void setPickable(bool pickable);

  // Where star index (0 is the first) is painted.
  QRect starRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void rated(int stars);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  void pick(int stars);
  void describe();

  int count_;
  int filled_ = 0;
  int size_ = 20;
  QColor color_;
  bool pickable_ = false;
};
