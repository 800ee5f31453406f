// The one form of a score, a rank and a fraction, the same on every screen and paper: the part
// first and the whole after it ("4 / 5", "#1 / 2"), set as one left-to-right piece so that an
// Arabic line around it cannot turn it round ("5 / 4"), and a percentage after it in brackets
// ("4 / 5 (80%)"). Digits stay Latin, and a price always carries its currency. A file's size has
// one form too, its unit in Arabic words ("50.4 كيلوبايت").
#pragma once
#include <QString>

namespace number_forms {

// "4 / 5".
QString fraction(const QString &part, const QString &whole);
QString fraction(qint64 part, qint64 whole);
// "4 / 5 (80%)"; the percentage rounded, none for a whole of zero.
QString score(double part, double whole);
// " (92%)": a percentage as it follows a fraction.
QString percentAfter(qint64 percent);
// The same with a percentage worked out elsewhere (a stored result's own).
QString score(double part, double whole, double percent);
// "#1 / 2".
QString rank(qint64 rank, qint64 size);
// A price as a teacher typed it, with its currency: a bare amount ("150", "150.5") gets " ج.م",
// anything else ("150 ج.م", "حسب الاتفاق") shows as typed.
QString price(const QString &typed);
// A size in bytes: "0 ميجابايت" for none, mebibytes with one decimal from one mebibyte up
// ("5.0 ميجابايت"), kibibytes with one decimal below ("1.5 كيلوبايت").
QString fileSize(qint64 bytes);
// A size as a catalogue or a file's record states it ("51 KB", "2.5 mb", "3 ميجا"), in the same
// words; any other text ("تحميل مباشر") as it stands.
QString statedFileSize(const QString &stated);
// A number as a score shows it: whole numbers without a decimal point, others with one digit
// ("7.5").
QString scoreNumber(double value);

}  // namespace number_forms
