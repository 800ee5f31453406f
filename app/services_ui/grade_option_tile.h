// A grade choice row: the option's icon in a tinted square, its title and, below, its stage.
// The chosen row is tinted and bordered in the accent colour and ends with a check mark.
#pragma once
#include <QAbstractButton>

#include "services/grade_option.h"

class GradeOptionTile : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int height = 60;

  GradeOptionTile(GradeOption option, QColor accent, bool dark, QWidget *parent = nullptr);

  const GradeOption &option() const { return option_; }
  bool isMarked() const { return marked_; }
  void setMarked(bool marked);

  QSize sizeHint() const override { return QSize(320, height); }

 protected:
  void paintEvent(QPaintEvent *event) override;

 private:
  GradeOption option_;
  QColor accent_;
  bool dark_;
  bool marked_ = false;
};
