#include "platform/ui/checked_field.h"

#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include "platform/core/bidi_text.h"
#include "platform/ui/note_label.h"
#include "platform/ui/refusal_note.h"

CheckedField::CheckedField(Check rule, const QString &text, QWidget *parent)
    : QWidget(parent), check_(std::move(rule)) {
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  edit_ = new QLineEdit(text, this);
  column->addWidget(edit_);
  refusal_ = refusalNote(QStringLiteral("checkedFieldRefusal"), this);
  column->addWidget(refusal_);
  connect(edit_, &QLineEdit::textEdited, this, [this] { check(true); });
}

void CheckedField::setCheck(Check rule) {
  check_ = std::move(rule);
  if (refusalShown()) check(true);
}

bool CheckedField::refusalShown() const { return refusal_->isVisible(); }

void CheckedField::check(bool whileTyping) {
  const QString refusal = check_ ? check_(edit_->text()) : QString();
  // A field being emptied to type afresh is not scolded; reading it empty is.
  const bool say = !refusal.isEmpty() && !(whileTyping && edit_->text().trimmed().isEmpty());
  const QString sentence = say ? refusal : QString();
  const bool changed = say != refusal_->isVisible() || sentence != shown_;
  shown_ = sentence;
  // What was typed is quoted back inside the Arabic sentence: it keeps its own direction.
  showRefusal(refusal_, bidi::rightToLeftLine(sentence));
  // A dialog grows to the sentence's lines (a window does not follow a wrapped label by itself);
  // a field on a page or a sheet has its layout around it.
  if (auto *dialog = qobject_cast<QDialog *>(window()); dialog && changed) dialog->adjustSize();
}

std::optional<QString> CheckedField::take() {
  check(false);
  if (!shown_.isEmpty()) {
    edit_->setFocus();
    edit_->selectAll();
    return std::nullopt;
  }
  return edit_->text().trimmed();
}

#include "moc_checked_field.cpp"
