// A row's chevron as a drawn mark (never a "›" that the line's direction may mirror), pointing by
// the direction rule (reading_direction.h): forward into the row by default. It is drawn again in
// the theme's quiet text colour (or the accent given) after a switch between light and dark and
// after a change of its direction.
#pragma once
#include <QColor>
#include <QLabel>

#include "platform/ui/reading_direction.h"

class ChevronLabel : public QLabel {
  Q_OBJECT
 public:
  explicit ChevronLabel(QWidget *parent = nullptr, Heading heading = Heading::forward, int size = 18);

  // A fixed accent, lifted to read on the surface in either mode; none: the quiet text colour.
  void setAccent(const QColor &accent);
  Heading heading() const { return heading_; }
  // The icon's name now drawn ("chevron_left" in the right-to-left interface for forward).
  QString iconName() const;

 protected:
  void changeEvent(QEvent *event) override;

 private:
  void redraw();
  Heading heading_;
  int size_;
  QColor accent_;
};
