// The library's two-column grid of file cards: a list view over LibraryGridModel painted by
// LibraryCardDelegate, with cells half the view wide. It is as tall as its rows and does not
// scroll itself: the page it sits on scrolls, and only the cards in sight are painted. A click
// on a card's heart toggles the favourite; any other click on a card, or Enter on the current
// one, opens the file.
#pragma once
#include <QListView>

class LibraryCardDelegate;
class LibraryGridModel;

class LibraryGridView : public QListView {
  Q_OBJECT
 public:
  static constexpr int cellHeight = 212;

  explicit LibraryGridView(LibraryGridModel *model, QWidget *parent = nullptr);

  LibraryGridModel *gridModel() const { return model_; }
  // The heart of a row's card, in viewport coordinates (empty for a row out of range).
  QRect heartRect(int row) const;
  // The height that shows every row at the current width.
  int heightForRows() const;

 signals:
  void cardOpened(int row);
  void favoriteToggled(int row);

 protected:
  void resizeEvent(QResizeEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

 private:
  void fitCells();
  void fitHeight();

  LibraryGridModel *model_;
  LibraryCardDelegate *delegate_;
  int pressedRow_ = -1;
};
