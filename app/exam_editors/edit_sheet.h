// The sheets of the section editors: a heading with a close button, fields filled from the
// exam when the sheet opens, and one full-width save button in the editor's colour. Only the
// save button writes (then the sheet closes); closing it any other way stores nothing.
#pragma once
#include <functional>

#include "exam_generator/exam_scroll_sheet.h"

class NumberField;
class QLineEdit;
class QPlainTextEdit;
struct NumberRule;
class QLabel;
class QBoxLayout;

namespace exam_editors {

class EditSheet : public ExamScrollSheet {
  Q_OBJECT
 public:
  explicit EditSheet(const QString &heading, QWidget *parent = nullptr);

  // A one-line field with its label above it, laid out left to right, added to `into` (the
  // sheet's body when none).
  QLineEdit *addLine(const QString &label, const QString &text, QBoxLayout *into = nullptr, int stretch = 0);
  // A field of several lines, `lines` of them visible.
  QPlainTextEdit *addText(const QString &label, const QString &text, int lines, QBoxLayout *into = nullptr);
  // A field for a number under its label; `what` names it in the sentence that refuses a number
  // it cannot take.
  NumberField *addNumber(const QString &label, const QString &what, const NumberRule &rule, const QString &text,
                         QBoxLayout *into = nullptr, int stretch = 0);
  QLabel *addCaption(const QString &text);
  // A row for fields side by side.
  QBoxLayout *addRow();
  void addWidget(QWidget *widget);
  void addSaveButton(const QString &label, const QColor &accent, const std::function<void()> &save);
  // A save that may refuse: the sheet stays open while `save` answers false (a field says why).
  void addCheckedSaveButton(const QString &label, const QColor &accent, const std::function<bool()> &save);

  // Shows the sheet over host's window and returns at once.
  static void open(QWidget *host, EditSheet *sheet);
};

}  // namespace exam_editors
