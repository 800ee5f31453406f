// The groups page's list of student cards: a list view over StudentCardListModel painted by
// StudentCardDelegate. It is as tall as its cards and scrolls with the page around it. A click
// on a card's button or badge tells which student (by stored position) and which part. The
// keyboard reaches the same parts: Tab and Shift+Tab go through a card's buttons and badges in
// reading order and on to the next card, Enter or Space presses the one ringed.
#pragma once
#include <QListView>

#include "teacher_groups_screens/student_card_layout.h"

class StudentCardDelegate;
class StudentCardListModel;

class StudentCardListView : public QListView {
  Q_OBJECT
 public:
  explicit StudentCardListView(StudentCardListModel *model, QWidget *parent = nullptr);

  StudentCardListModel *cardModel() const { return model_; }
  // A part of a row's card, in the viewport's coordinates (empty for a row out of range).
  QRect partRect(int row, StudentCardPart part) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void partClicked(int position, StudentCardPart part);

 protected:
  bool viewportEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  std::optional<StudentCardPart> partUnder(const QPoint &point, int *row) const;
  void fitHeight();
  // Puts the keyboard on a part of a row's card (none: off the cards).
  void setKeyboardPart(int row, std::optional<StudentCardPart> part);

  StudentCardListModel *model_;
  StudentCardDelegate *delegate_;
  int pressedRow_ = -1;
  std::optional<StudentCardPart> pressedPart_;
  // The card and part the keyboard is on; kept over a redraw of the rows (a mark, a filter).
  int keyboardRow_ = -1;
  std::optional<StudentCardPart> keyboardPart_;
};
