/*
 * Shows one choice question as editable fields and turns them back into a draft on request. The
 * constructor fills the fields from a draft in one of two layouts, and in both it adds each
 * option's text field and radio button to two parallel lists. Reading the draft back relies on
 * that shared order, where position 0 is option a. Edits stay in the widgets until the caller asks
 * for the draft.
 */
#include "exam_editors/choice_fields.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "exam_generator/english_text_field.h"

namespace exam_editors {

ChoiceFields::ChoiceFields(const QString &questionLabel, const QString &caption, const exam_edits::ChoiceDraft &draft,
                           const std::function<QString(const QString &)> &optionLabel, QWidget *parent,
                           OptionLayout layout)
    : QWidget(parent) {
  setObjectName(QStringLiteral("choiceFields"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  auto *questionField = new exam_generator::EnglishTextField(questionLabel, QString(), std::nullopt, this);
  question_ = questionField->edit();
  question_->setText(draft.question);
  // Setting the text leaves the cursor at its end; moving it back makes a long question show its
  // beginning.
  question_->setCursorPosition(0);
  column->addWidget(questionField);
  if (!caption.isEmpty()) {
    auto *label = new QLabel(caption, this);
    label->setWordWrap(true);
    column->addWidget(label);
  }
  // In the rows layout each radio button has a different parent, and Qt's automatic exclusion
  // works only among siblings. The group is what keeps a single option chosen there.
  auto *group = new QButtonGroup(this);
  if (layout == OptionLayout::cells) {
    auto *cells = new QWidget(this);
    cells->setLayoutDirection(Qt::LeftToRight);
    auto *line = new QHBoxLayout(cells);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    for (int k = 0; k < draft.options.size(); ++k) {
      // The letter follows from the position: k = 2 gives "c".
      const QString letter = QChar(u'a' + k);
      auto *cell = new QVBoxLayout;
      cell->setSpacing(2);
      auto *radio = new QRadioButton(optionLabel(letter), cells);
      radio->setObjectName(QStringLiteral("choiceRadio"));
      // When draft.correct matches no position, no button starts out checked.
      radio->setChecked(k == draft.correct);
      radio->setAccessibleName(QStringLiteral("Option ") + letter);
      group->addButton(radio, k);
      cell->addWidget(radio);
      auto *field = new QLineEdit(draft.options.at(k), cells);
      field->setLayoutDirection(Qt::LeftToRight);
      field->setCursorPosition(0);
      field->setAccessibleName(QStringLiteral("Option ") + letter);
      cell->addWidget(field);
      line->addLayout(cell, 1);
      options_ << field;
      radios_ << radio;
    }
    column->addWidget(cells);
    // The cells are complete here; the loop below belongs to the rows layout and would add a
    // second set of fields.
    return;
  }
  for (int k = 0; k < draft.options.size(); ++k) {
    const QString letter = QChar(u'a' + k);
    auto *row = new QWidget(this);
    row->setLayoutDirection(Qt::LeftToRight);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *radio = new QRadioButton(row);
    radio->setObjectName(QStringLiteral("choiceRadio"));
    radio->setChecked(k == draft.correct);
    radio->setAccessibleName(QStringLiteral("Option ") + letter);
    group->addButton(radio, k);
    line->addWidget(radio, 0, Qt::AlignBottom);
    auto *field = new exam_generator::EnglishTextField(optionLabel(letter), QString(), std::nullopt, row);
    field->edit()->setText(draft.options.at(k));
    field->edit()->setCursorPosition(0);
    line->addWidget(field, 1);
    column->addWidget(row);
    options_ << field->edit();
    radios_ << radio;
  }
}

// Reads the widgets as they are now, without trimming. If no button is checked, correct keeps the
// default value of a new ChoiceDraft.
exam_edits::ChoiceDraft ChoiceFields::draft() const {
  exam_edits::ChoiceDraft out;
  out.question = question_->text();
  for (int k = 0; k < options_.size(); ++k) {
    out.options << options_.at(k)->text();
    if (radios_.at(k)->isChecked()) out.correct = k;
  }
  return out;
}

}  // namespace exam_editors

#include "moc_choice_fields.cpp"
