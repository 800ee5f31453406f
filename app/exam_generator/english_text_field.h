// A one-line field for English header text inside the right-to-left screen: its small label
// above it and the field itself laid out left to right.
#pragma once
#include <QLineEdit>
#include <QWidget>
#include <optional>

#include "platform/core/typed_number.h"

class NumberField;
class QLabel;

namespace exam_generator {
// A field that takes a number: its name in the sentence that refuses a typed text ("الدرجة
// الكلية"), and what it holds.
struct TypedNumberInput {
  QString what;
  NumberRule rule;
};

class EnglishTextField : public QWidget {
  Q_OBJECT
 public:
  // A number field checks what is typed as it is typed and says why it cannot be taken under it.
  EnglishTextField(const QString &label, const QString &hint, const std::optional<TypedNumberInput> &number,
                   QWidget *parent = nullptr);

  QLineEdit *edit() const { return edit_; }
  // The number field around the edit; none for a text field.
  NumberField *numberField() const { return number_; }
  // Sets the text only when it differs, so a field being typed in keeps its cursor.
  void showText(const QString &text);
  // A field whose item is hidden keeps its text but shows it greyed and takes no typing.
  void setMuted(bool muted);

 private:
  QLabel *label_;
  QLineEdit *edit_;
  NumberField *number_ = nullptr;
  bool muted_ = false;
};
}  // namespace exam_generator
