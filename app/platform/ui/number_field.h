// A one-line field for a number a user types, with the sentence under it that says why what is
// typed cannot be taken (negative, not a number, larger than the field holds, a fraction where
// only whole numbers go). It checks as the user types and again when the form reads it, so a
// refused number is never saved, wrapped or cut to fit: the form stays open with the reason.
#pragma once
#include "platform/core/typed_number.h"
#include "platform/ui/checked_field.h"

class NumberField : public CheckedField {
  Q_OBJECT
 public:
  // `what` names the field in the sentences ("الدرجة النهائية").
  NumberField(QString what, NumberRule rule, const QString &text, QWidget *parent = nullptr);

  // A bound that follows another field (a score is at most the typed maximum).
  void setRule(NumberRule rule);
  void setWhat(QString what) { what_ = std::move(what); }

  // The typed number; on a refusal the sentence shows under the field and the field takes the
  // focus.
  typed_number::Reading take();

 private:
  CheckedField::Check numberCheck();

  QString what_;
  NumberRule rule_;
};
