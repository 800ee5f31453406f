// The one reading of a phone number a person typed or a store kept: the digits as the person
// meant them, or the reason it cannot be read. Latin, Arabic-Indic and Persian digits are read
// alike; everything else a number is written with (spaces, dashes, brackets, dots, a "+", the
// invisible direction marks a copied number carries, a word such as "Tel:" before the number)
// is passed over. A letter between two digits (an "O" typed for a zero, an "l" for a one, a
// word joining two numbers) refuses the whole number: dropping it would leave the digits of
// another person's number.
//
//   const typed_phone::Reading parent = typed_phone::read(u"رقم ولي الأمر", text);
//   if (!parent.refusal.isEmpty()) ... say it, send nothing
#pragma once
#include <QString>

namespace typed_phone {

struct Reading {
  QString digits;     // Latin digits in the order written; empty when refused
  bool plus = false;  // a "+" written before the first digit: an international number as it stands
  QString refusal;    // Arabic, naming the number; empty when the number is read
};

// `what` names the number in the sentence ("رقم ولي الأمر"). An empty text, or one without a
// single digit, is refused as holding no digit.
Reading read(const QString &what, const QString &typed);
// The refusal of a number a form may leave empty: none for an empty (or blank) text.
QString refusalIfTyped(const QString &what, const QString &typed);

}  // namespace typed_phone
