// The count under a field whose text has a length limit: "120 / 5000", in the caption colour
// while the text fits and in the danger colour once it is longer. It never cuts the text: the
// save that checks the limit refuses and says why.
#pragma once
#include <QLabel>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;

class TextLengthCounter : public QLabel {
  Q_OBJECT
 public:
  TextLengthCounter(QTextEdit *field, qsizetype most, QWidget *parent);
  TextLengthCounter(QPlainTextEdit *field, qsizetype most, QWidget *parent);
  TextLengthCounter(QLineEdit *field, qsizetype most, QWidget *parent);

  bool isOver() const { return over_; }

 private:
  void count(const QString &text);
  void restyle();

  qsizetype most_;
  bool over_ = false;
};
