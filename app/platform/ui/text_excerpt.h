// A long stored text shown without laying all of it out at once: a wrapping label with the
// text's first part and "عرض المزيد", which shows one more part each time it is pressed, so a
// text of any length costs at most one part's layout per press; "عرض أقل" folds it again. A
// text within the first part shows whole, with no button (none is made for it).
#pragma once
#include <QWidget>

class QLabel;
class QPushButton;

class TextExcerpt : public QWidget {
  Q_OBJECT
 public:
  // The first part holds at most chars characters and lines lines; each press adds as much.
  static constexpr qsizetype defaultChars = 600;
  static constexpr int defaultLines = 12;

  explicit TextExcerpt(const QString &text, QWidget *parent = nullptr, qsizetype chars = defaultChars,
                       int lines = defaultLines);

  // The label showing the text, for the caller's font and selection flags.
  QLabel *label() const { return label_; }
  QString fullText() const { return text_; }
  bool isWhole() const;
  void showMore();
  void showLess();

 private:
  void refresh();
  void makeButtons();

  QString text_;
  qsizetype chars_;
  int lines_;
  int parts_ = 1;
  QLabel *label_ = nullptr;
  QPushButton *more_ = nullptr;
  QPushButton *less_ = nullptr;
};
