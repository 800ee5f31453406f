// A whole card that is one button: rows of its own laid out inside (a picture, a title and its
// line, a small arrow), the card look and a pointing hand. It sizes to its rows, wrapped lines
// included, and is pressed like any button: a click anywhere on it, or Space on its focus.
#pragma once
#include <QPushButton>

class QBoxLayout;

class CardButton : public QPushButton {
  Q_OBJECT
 public:
  enum class Rows { stacked, sideBySide };

  explicit CardButton(Rows rows = Rows::stacked, QWidget *parent = nullptr);

  // Where the card's rows go.
  QBoxLayout *content() const { return content_; }
  // Lets a press on any of the card's parts reach the card itself; the widgets in `keep` (a
  // menu button inside the card) go on taking their own presses. Called once the card is built.
  void passPressesToCard(const QList<QWidget *> &keep = {});

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 private:
  QBoxLayout *content_;
};
