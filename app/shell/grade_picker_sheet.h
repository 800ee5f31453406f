// The content of the grade picker sheet: a header, the option to clear the preferred grade
// when there is one, and the fourteen grades. Tapping a grade makes it the preferred one and
// closes the sheet with it.
#pragma once
#include <QList>
#include <QWidget>

class GradeOptionTile;
class QPushButton;

class GradePickerSheet : public QWidget {
  Q_OBJECT

 public:
  explicit GradePickerSheet(QWidget *parent = nullptr);

  const QList<GradeOptionTile *> &tiles() const { return tiles_; }
  // Null when no grade is preferred.
  QPushButton *clearButton() const { return clear_; }

  // Never taller than 80 % of the area the sheet covers; the list scrolls inside.
  QSize sizeHint() const override;

 private:
  QList<GradeOptionTile *> tiles_;
  QPushButton *clear_ = nullptr;
};
