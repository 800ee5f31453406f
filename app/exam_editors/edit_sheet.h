// The sheets of the section editors: a heading with a close button, fields filled from the
// exam when the sheet opens, and one full-width save button in the editor's colour. Only the
// save button writes (then the sheet closes); closing it any other way stores nothing.
#pragma once
#include <functional>

#include "exam_generator/exam_scroll_sheet.h"

class QLineEdit;
class QPlainTextEdit;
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
  QLabel *addCaption(const QString &text);
  // A row for fields side by side.
  QBoxLayout *addRow();
  void addWidget(QWidget *widget);
  void addSaveButton(const QString &label, const QColor &accent, const std::function<void()> &save);

  // Shows the sheet over host's window and returns at once.
  static void open(QWidget *host, EditSheet *sheet);
};

}  // namespace exam_editors
