// A list view whose rows are painted cards with parts a user presses (buttons, badges), as long
// lists are drawn: one view and a delegate, not a widget per row. The view is as tall as its rows
// and scrolls with the page around it, drawing only the rows in sight. A click on a part, or
// Enter or Space on the part the keyboard is on, tells which row and which part. Tab and
// Shift+Tab go through a row's parts in reading order and on to the next row; past the first or
// the last they leave the list as Tab leaves any widget. The keyboard stays on its row when the
// rows are drawn again (a change, a filter). A subclass says where a row's parts lie and which
// of them a user presses.
//
// Rows may also be as tall as their own content (a post's card): each row is then as tall as
// its delegate's size hint at the view's width, laid out again when the width changes. A part
// a delegate cannot paint (a live control) can hold a widget, kept over the part as the rows
// are laid out.
//
// A screen reader meets each row as an item and its pressable parts as named buttons it can
// press (parted_list_accessible.h); a subclass names them.
#pragma once
#include <QListView>
#include <QPointer>
#include <optional>

class PartedListView : public QListView {
  Q_OBJECT
 public:
  // Every row is rowHeight tall (its card and the gap below it); ownHeights: each row as tall as
  // its delegate's size hint.
  static constexpr int ownHeights = 0;
  explicit PartedListView(int rowHeight, QWidget *parent = nullptr);

  // Rows changed their heights (a text unfolded): lays them out again.
  void refitRows();
  // Keeps the widget over a part of a row, placed there after every layout; the view takes the
  // widget into its viewport. Forgotten, not deleted, by forgetPartWidgets.
  void placeOverPart(QWidget *widget, int row, int part);
  void forgetPartWidgets();

  // Shows the model's rows; the view follows its resets, insertions and removals.
  void setRowsModel(QAbstractItemModel *model);
  // A part of a row, in the viewport's coordinates (empty for a row out of range).
  QRect partRectOf(int row, int part) const;
  // The part the keyboard is on (none: off the rows), and its row.
  std::optional<int> keyboardPart() const { return keyboardPart_; }
  int keyboardRow() const { return keyboardRow_; }

  // For a delegate: the part of the row it paints that the keyboard is on (the row has the focus),
  // and the ring that marks it (the theme's primary, 2 px, just outside the part).
  static std::optional<int> ringedPart(const QStyleOptionViewItem &option);
  // For a delegate: the part of the row it paints that the pointer is over.
  static std::optional<int> hoveredPart(const QStyleOptionViewItem &option, const QModelIndex &index);
  static void paintRing(QPainter *painter, const QRect &part, qreal radius);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void partPressed(int row, int part);

 protected:
  // Where a part lies in a row laid out at option.rect.
  virtual QRect partRectIn(const QStyleOptionViewItem &option, const QModelIndex &index, int part) const = 0;
  // The parts of a row a user presses, in reading order.
  virtual QList<int> pressableParts(int row) const = 0;
  // The tooltip over a part; none by default.
  virtual QString partToolTip(int row, int part) const;
  // What a screen reader calls a row (its display text by default) and a pressable part (its
  // tooltip by default); every pressable part needs a name.
  virtual QString rowAccessibleName(int row) const;
  virtual QString partAccessibleName(int row, int part) const;

  bool viewportEvent(QEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void focusInEvent(QFocusEvent *event) override;
  bool focusNextPrevChild(bool next) override;
  void updateGeometries() override;
  void resizeEvent(QResizeEvent *event) override;

 private:
  std::optional<int> partUnder(const QPoint &point, int *row) const;
  friend class PartedListAccess;
  // What a reader's press and focus of a part do: as a click, and as Tab reaching it.
  void pressPart(int row, int part);
  void focusPart(int row, int part);
  void rowsChanged();
  void fitHeight();
  int rowsHeight() const;
  void placePartWidgets();
  void keepKeyboardOnReset();
  // Puts the keyboard on a part of a row (none: off the rows) and brings the row into sight.
  void setKeyboardPart(int row, std::optional<int> part);

  int rowHeight_;
  int pressedRow_ = -1;
  std::optional<int> pressedPart_;
  int keyboardRow_ = -1;
  std::optional<int> keyboardPart_;
  int hoveredRow_ = -1;
  std::optional<int> hoveredPart_;
  struct PartWidget {
    QPointer<QWidget> widget;
    int row;
    int part;
  };
  QList<PartWidget> partWidgets_;
};
