// A label that remembers its height at the widths it was asked for. A wrapping QLabel lays its
// text out and shapes it again on every height-for-width question, and the nested layouts of
// a card ask it dozens of times at a handful of widths while the card is shown; a feed of 35
// cards spent most of its time there. The answers are kept while the text and everything else
// that sizes it stay the same.
#pragma once
#include <QLabel>
#include <QVarLengthArray>

class WrappingLabel : public QLabel {
  Q_OBJECT
 public:
  explicit WrappingLabel(const QString &text = {}, QWidget *parent = nullptr);

  int heightForWidth(int width) const override;

 protected:
  void changeEvent(QEvent *event) override;

 private:
  // What the kept heights were measured with.
  struct Sizing {
    QString text;
    bool wordWrap = false;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextInteractionFlags interaction;  // selectable text is measured through a text document
    int margin = 0, indent = 0;
    QMargins contents;
    bool operator==(const Sizing &) const = default;
  };
  Sizing sizing() const;

  mutable Sizing measuredWith_;
  mutable QVarLengthArray<std::pair<int, int>, 8> heights_;  // width, height
};
