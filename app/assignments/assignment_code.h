// The short code of a coded assignment: six characters of an alphabet without I and O, drawn
// from the system's cryptographic source. Whoever reads a typed code normalises it first; only
// a code of the right form ever reaches a cloud path.
#pragma once
#include <QString>

namespace assignment_code {
inline constexpr int kLength = 6;
// "ABCDEFGHJKLMNPQRSTUVWXYZ23456789": the Latin capitals without I and O, then 2 to 9.
extern const QString kAlphabet;
// A fresh code; it says nothing about whether another assignment already holds it.
QString generate();
// What was typed or pasted, read as every code is (typed_secret::plainCode), without spaces
// or dashes.
QString normalize(const QString &typed);
// Six characters of the alphabet, nothing else.
bool isWellFormed(const QString &code);
// The same form as a regular expression (no anchors), for the access rules.
QString pattern();
}  // namespace assignment_code
