// A check box that answers a click anywhere on it, as a switch row does, not only on the small
// indicator and its text.
#pragma once
#include <QCheckBox>

namespace exam_generator {
class WholeAreaCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};
}  // namespace exam_generator
