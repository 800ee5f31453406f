// A layout that places its widgets one after another in reading order and starts a new line
// when the width runs out: chips and small buttons that wrap on a narrow card. Lines start on
// the right in a right-to-left widget.
#pragma once
#include <QLayout>
#include <QList>

class FlowLayout : public QLayout {
 public:
  explicit FlowLayout(QWidget *parent = nullptr, int horizontalGap = 6, int verticalGap = 4);
  ~FlowLayout() override;

  void addItem(QLayoutItem *item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem *itemAt(int index) const override { return items_.value(index); }
  QLayoutItem *takeAt(int index) override;

  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
  // Its items on one line: the room a row takes beside a stretch when there is enough, wrapping
  // only where it is given less (down to its widest item).
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect &rect) override;

 private:
  // Lays the items out in rect (or only measures): the height used.
  int arrange(const QRect &rect, bool place) const;

  QList<QLayoutItem *> items_;
  int horizontalGap_;
  int verticalGap_;
};
