#include "platform/ui/number_field.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/note_label.h"
#include "platform/ui/refusal_note.h"

NumberField::NumberField(QString what, NumberRule rule, const QString &text, QWidget *parent)
    : QWidget(parent), what_(std::move(what)), rule_(rule) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  edit_ = new QLineEdit(text, this);
  edit_->setInputMethodHints(rule.wholeOnly ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
  edit_->setAccessibleName(what_);
  column->addWidget(edit_);
  refusal_ = refusalNote(QStringLiteral("numberFieldRefusal"), this);
  column->addWidget(refusal_);
  connect(edit_, &QLineEdit::textEdited, this, [this] { check(true); });
}

void NumberField::setRule(NumberRule rule) {
  rule_ = rule;
  if (refusal_->isVisible()) check(true);
}

void NumberField::check(bool whileTyping) {
  const typed_number::Reading reading = typed_number::read(what_, edit_->text(), rule_);
  // A field being emptied to type afresh is not scolded; reading it empty is.
  const bool say = !reading.refusal.isEmpty() && !(whileTyping && edit_->text().trimmed().isEmpty());
  const QString sentence = say ? reading.refusal : QString();
  const bool changed = say != refusal_->isVisible() || sentence != shown_;
  shown_ = sentence;
  // What was typed is quoted back inside the Arabic sentence: it keeps its own direction.
  refusal_->setText(bidi::rightToLeftLine(sentence));
  refusal_->setVisible(say);
  // A dialog grows to the sentence's lines (a window does not follow a wrapped label by itself);
  // a field on a page or a sheet has its layout around it.
  if (auto *dialog = qobject_cast<QDialog *>(window()); dialog && changed) dialog->adjustSize();
}

typed_number::Reading NumberField::take() {
  typed_number::Reading reading = typed_number::read(what_, edit_->text(), rule_);
  check(false);
  if (!reading.refusal.isEmpty()) {
    edit_->setFocus();
    edit_->selectAll();
  }
  return reading;
}

QString NumberField::shownRefusal() const { return shown_; }

#include "moc_number_field.cpp"
