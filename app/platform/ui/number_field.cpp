#include "platform/ui/number_field.h"

#include <QLineEdit>

NumberField::NumberField(QString what, NumberRule rule, const QString &text, QWidget *parent)
    : CheckedField({}, text, parent), what_(std::move(what)), rule_(rule) {
  setCheck(numberCheck());
  edit()->setInputMethodHints(rule.wholeOnly ? Qt::ImhDigitsOnly : Qt::ImhFormattedNumbersOnly);
  edit()->setAccessibleName(what_);
}

CheckedField::Check NumberField::numberCheck() {
  return [this](const QString &text) { return typed_number::read(what_, text, rule_).refusal; };
}

void NumberField::setRule(NumberRule rule) {
  rule_ = rule;
  if (refusalShown()) check(true);
}

typed_number::Reading NumberField::take() {
  typed_number::Reading reading = typed_number::read(what_, edit()->text(), rule_);
  CheckedField::take();
  return reading;
}

#include "moc_number_field.cpp"
