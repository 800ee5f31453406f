// The content of the grade picker sheet: a header, the option to clear the preferred grade
// when there is one, and the fourteen grades. Tapping a grade makes it the preferred one and
// closes the sheet with it.
#pragma once
#include <QCoroTask>
#include <QList>
#include <QWidget>
#include <optional>

#include "services/grade_option.h"

class GradeOptionTile;
class HostResizeWatcher;
class QPushButton;

class GradePickerSheet : public QWidget {
  Q_OBJECT

 public:
  explicit GradePickerSheet(QWidget *parent = nullptr);

  // The grade picker as a bottom sheet over context's window: the option tapped (already made
  // the preferred grade), or nothing when the sheet was closed or the choice cleared.
  static QCoro::Task<std::optional<GradeOption>> pick(QWidget *context);

  const QList<GradeOptionTile *> &tiles() const { return tiles_; }
  // Null when no grade is preferred.
  QPushButton *clearButton() const { return clear_; }

  // Never taller than 80 % of the area the sheet covers; the list scrolls inside.
  QSize sizeHint() const override;
  // The wrapped header line would otherwise make the sheet's height follow its width and
  // bypass the cap.
  bool hasHeightForWidth() const override { return false; }

 protected:
  bool event(QEvent *event) override;

 private:
  QList<GradeOptionTile *> tiles_;
  QPushButton *clear_ = nullptr;
  HostResizeWatcher *hostWatcher_ = nullptr;
};
