// One header item of the inline editor: a check box that shows or hides the item on the paper,
// then the item's English text. A hidden item keeps its text, greyed and closed to typing.
#pragma once
#include <QWidget>
#include <functional>

#include "exam_generator/english_text_field.h"

class QCheckBox;

namespace exam_generator {

class ControllableHeaderRow : public QWidget {
  Q_OBJECT
 public:
  ControllableHeaderRow(const QString &text, bool value, const QString &hint, const QString &label,
                        const std::function<void(const QString &)> &onChanged,
                        const std::function<void(bool)> &onToggle, const std::optional<TypedNumberInput> &number,
                        QWidget *parent);

  // Shows the page's current text and switch without reporting them back as edits.
  void sync(const QString &text, bool value);

  QCheckBox *box() const { return box_; }
  EnglishTextField *field() const { return field_; }

 private:
  QCheckBox *box_;
  EnglishTextField *field_;
};

// The row over one page text: typing reports the text, the box reports its new value.
ControllableHeaderRow *buildControllableHeaderRow(const QString &text, bool value, const QString &hint,
                                                  const QString &label, std::function<void(const QString &)> onChanged,
                                                  std::function<void(bool)> onToggle, QWidget *parent,
                                                  const std::optional<TypedNumberInput> &number = std::nullopt);

}  // namespace exam_generator
