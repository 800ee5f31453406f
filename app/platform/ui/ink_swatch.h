// A round button that offers one ink (a highlighter's colour): a dot of the ink itself, which
// grows and takes a white ring and a glow of its own colour while it is the ink in use. The ink
// is the content, shown as it is in both modes; only the ring and the glow are the kit's.
#pragma once
#include <QAbstractButton>
#include <QColor>

class QVariantAnimation;

class InkSwatch : public QAbstractButton {
  Q_OBJECT
 public:
  static constexpr int restingSide = 22;
  static constexpr int currentSide = 28;

  explicit InkSwatch(const QColor &ink, QWidget *parent = nullptr);

  QColor ink() const { return ink_; }
  // The ink in use grows to its full size over a moment, and shrinks back when another is taken.
  void setCurrent(bool current);
  bool isCurrent() const { return current_; }
  // The dot's width now (between the two sides while it changes).
  qreal shownSide() const { return side_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  QColor ink_;
  bool current_ = false;
  qreal side_ = restingSide;
  QVariantAnimation *resize_ = nullptr;
};
