/*
 * Provides the building blocks of an edit sheet: captions, rows, fields and a save button. Callers
 * add the parts from top to bottom, keep the returned field pointers and read them in their save
 * callback. The fields belong to the sheet, so the callback runs before the sheet is dismissed.
 * Fields go straight into the body unless a layout, such as one from addRow, is given.
 */
#include "exam_editors/edit_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exam_editors/editor_palette.h"
#include "exam_generator/english_text_field.h"
#include "platform/ui/accent_button_look.h"
#include "platform/ui/app_theme.h"
#include "platform/ui/bottom_sheet.h"
#include "platform/ui/number_field.h"
#include "platform/ui/text_role.h"
#include "platform/ui/style_role.h"

namespace exam_editors {

EditSheet::EditSheet(const QString &heading, QWidget *parent) : ExamScrollSheet(heading, parent) {
  setObjectName(QStringLiteral("editorSheet"));
  setLayoutDirection(Qt::RightToLeft);
}

// Returns the inner line edit, not the labelled field around it, so callers can read the text
// directly. A null layout means the body.
QLineEdit *EditSheet::addLine(const QString &label, const QString &text, QBoxLayout *into, int stretch) {
  auto *field = new exam_generator::EnglishTextField(label, QString(), std::nullopt, this);
  field->edit()->setText(text);
  field->edit()->setCursorPosition(0);
  (into ? into : body())->addWidget(field, stretch);
  return field->edit();
}

namespace {
// A holder of a field under its caption, laid out left to right.
QVBoxLayout *captionedColumn(QWidget *holder, const QString &label) {
  // The sheet itself runs from right to left and child widgets inherit that, so the holder has to
  // set its own direction.
  holder->setLayoutDirection(Qt::LeftToRight);
  auto *column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  auto *caption = new QLabel(label, holder);
  setStyleRole(caption, StyleRole::secondaryText);
  setTextRole(caption, TextRole::caption);
  // Without AlignAbsolute, Qt swaps left and right in a right-to-left widget.
  caption->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  column->addWidget(caption);
  return column;
}
}  // namespace

NumberField *EditSheet::addNumber(const QString &label, const QString &what, const NumberRule &rule,
                                  const QString &text, QBoxLayout *into, int stretch) {
  auto *holder = new QWidget(this);
  QVBoxLayout *column = captionedColumn(holder, label);
  auto *field = new NumberField(what, rule, text, holder);
  field->edit()->setAccessibleName(label);
  column->addWidget(field);
  (into ? into : body())->addWidget(holder, stretch);
  return field;
}

// The height is fixed from the line count: with a line spacing of 16, four lines give 16 * 4 + 24
// = 88 pixels. Longer text scrolls inside the field.
QPlainTextEdit *EditSheet::addText(const QString &label, const QString &text, int lines, QBoxLayout *into) {
  auto *holder = new QWidget(this);
  QVBoxLayout *column = captionedColumn(holder, label);
  auto *edit = new QPlainTextEdit(holder);
  edit->setPlainText(text);
  edit->setAccessibleName(label);
  // Tab moves on to the next field instead of putting a tab character into the text.
  edit->setTabChangesFocus(true);
  const int line = edit->fontMetrics().lineSpacing();
  edit->setFixedHeight(line * lines + 24);
  column->addWidget(edit);
  (into ? into : body())->addWidget(holder);
  return edit;
}

QLabel *EditSheet::addCaption(const QString &text) {
  auto *caption = new QLabel(text, this);
  setTextRole(caption, TextRole::label);
  caption->setWordWrap(true);
  body()->addWidget(caption);
  return caption;
}

// The row is already part of the body when it is returned, so callers fill it through the into
// parameter and must not add or delete it themselves.
QBoxLayout *EditSheet::addRow() {
  auto *row = new QHBoxLayout;
  row->setSpacing(6);
  body()->addLayout(row);
  return row;
}

void EditSheet::addWidget(QWidget *widget) { body()->addWidget(widget); }

// For a save that cannot be refused: the wrapper reports success each time, so the sheet closes
// after the callback returns.
void EditSheet::addSaveButton(const QString &label, const QColor &accent, const std::function<void()> &save) {
  addCheckedSaveButton(label, accent, [save] {
    save();
    return true;
  });
}

void EditSheet::addCheckedSaveButton(const QString &label, const QColor &accent, const std::function<bool()> &save) {
  auto *button = new QPushButton(label, this);
  button->setObjectName(QStringLiteral("sheetSaveButton"));
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(42);
  applyAccentLook(button, accent, AccentLook::filled, {}, 10, AccentPadding::roomy);
  // A callback that returns false keeps the sheet open with the typed text still in the fields, so
  // the user can correct it and press again.
  connect(button, &QPushButton::clicked, this, [this, save] {
    if (save()) BottomSheet::dismiss(this);
  });
  // The button goes into the footer, not the body, so its place does not depend on the order in
  // which fields are added.
  footer()->addWidget(button);
}

void EditSheet::open(QWidget *host, EditSheet *sheet) { ExamScrollSheet::open(host, sheet); }

}  // namespace exam_editors

#include "moc_edit_sheet.cpp"
