// A one-line field for English header text inside the right-to-left screen: its small label
// above it and the field itself laid out left to right.
#pragma once
#include <QLineEdit>
#include <QWidget>

class QLabel;

namespace exam_generator {
class EnglishTextField : public QWidget {
  Q_OBJECT
 public:
  EnglishTextField(const QString &label, const QString &hint, bool isNumber, QWidget *parent = nullptr);

  QLineEdit *edit() const { return edit_; }
  // Sets the text only when it differs, so a field being typed in keeps its cursor.
  void showText(const QString &text);
  // A field whose item is hidden keeps its text but shows it greyed and takes no typing.
  void setMuted(bool muted);

 private:
  QLabel *label_;
  QLineEdit *edit_;
  bool muted_ = false;
};
}  // namespace exam_generator
