#include "exam_generator/english_text_field.h"

#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/number_field.h"
#include "platform/ui/style_role.h"
#include "platform/ui/text_role.h"

namespace exam_generator {

EnglishTextField::EnglishTextField(const QString &label, const QString &hint,
                                   const std::optional<TypedNumberInput> &number, QWidget *parent)
    : QWidget(parent), label_(new QLabel(label, this)) {
  number_ = number ? new NumberField(number->what, number->rule, QString(), this) : nullptr;
  edit_ = number_ ? number_->edit() : new QLineEdit(this);
  setLayoutDirection(Qt::LeftToRight);
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  setStyleRole(label_, StyleRole::secondaryText);
  setTextRole(label_, TextRole::caption);
  // Absolute: an Arabic label would otherwise take its own text's right-to-left start side.
  label_->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
  edit_->setPlaceholderText(hint);
  edit_->setAccessibleName(label);
  column->addWidget(label_);
  column->addWidget(number_ ? static_cast<QWidget *>(number_) : edit_);
}

void EnglishTextField::showText(const QString &text) {
  if (edit_->text() != text) edit_->setText(text);
}

void EnglishTextField::setMuted(bool muted) {
  // A disabled field reads in the theme's quieter text colour.
  if (muted == muted_) return;
  muted_ = muted;
  edit_->setEnabled(!muted);
}

}  // namespace exam_generator

#include "moc_english_text_field.cpp"
