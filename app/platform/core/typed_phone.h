// The one reading of a phone number a person typed or a store kept: the digits as the person
// meant them, or the reason it cannot be read. Latin, Arabic-Indic and Persian digits are read
// alike; spaces, dashes and one "+" in front are how numbers are written and are passed over,
// as are the invisible direction marks a copied number carries. Any other character (a letter
// "O" typed for a zero, a word, a second "+") refuses the whole number: dropping it would leave
// the digits of another person's number.
//
//   const typed_phone::Reading parent = typed_phone::read(u"رقم ولي الأمر", text);
//   if (!parent.refusal.isEmpty()) ... say it, send nothing
#pragma once
#include <QString>

namespace typed_phone {

struct Reading {
  QString digits;     // Latin digits in the order written; empty when refused
  bool plus = false;  // written with a leading "+": an international number as it stands
  QString refusal;    // Arabic, naming the number; empty when the number is read
};

// `what` names the number in the sentence ("رقم ولي الأمر"). An empty text, or one without a
// single digit, is refused as holding no digit.
Reading read(const QString &what, const QString &typed);
// The refusal of a number a form may leave empty: none for an empty (or blank) text.
QString refusalIfTyped(const QString &what, const QString &typed);

}  // namespace typed_phone
