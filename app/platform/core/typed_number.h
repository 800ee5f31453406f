// The one rule for a number a user types into a field (a fee, a mark, a count, a number of
// lines): what is typed is read as written, or refused with the reason, never wrapped or cut to
// fit. Latin, Arabic-Indic and Persian digits are read alike, with "." or the Arabic decimal sign
// "٫", spaces and thousands separators ("1,500", "١٬٥٠٠") allowed.
//
//   const typed_number::Reading fee = typed_number::read(u"قيمة الاشتراك", text, {.most = 1000000});
//   if (!fee.refusal.isEmpty()) ... say it, keep the field
#pragma once
#include <QString>
#include <optional>

struct NumberRule {
  double most = 0;         // the largest value the field holds
  double least = 0;        // the smallest; below zero only when a field takes negatives
  bool wholeOnly = false;  // no decimals (marks, counts, lines)
  bool optional = false;   // an empty field means "no value" rather than a mistake
};

namespace typed_number {

struct Reading {
  std::optional<double> value;  // nothing when refused, or when an optional field is empty
  QString refusal;              // Arabic, naming the field: empty when the text is taken
};

// `what` names the field in the sentence ("قيمة الاشتراك الشهري").
Reading read(const QString &what, const QString &typed, const NumberRule &rule);

// Whether the field holds the number, typed or read back from a store: the one check behind
// read(), so a stored value outside what its field takes is found by the same rule that refuses
// it where it is typed.
bool holds(const NumberRule &rule, double value);

// The number as a field shows it again: whole numbers without decimals.
QString shown(double value);

}  // namespace typed_number
