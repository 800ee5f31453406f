// The random part of a code that a person reads off a card or a message and may type: ten
// letters and digits (about 50 bits) of an alphabet without I, L, O and U, which read alike,
// written as two groups of five ("K7QFM-2XD9P"). A short code beside it names the thing; the
// secret is what opens it, so a sweep of the short codes opens nothing.
#pragma once
#include <QString>

namespace typed_secret {
inline constexpr int kLength = 10;
// A new secret from the system's cryptographic source, without its dash.
QString newSecret();
// The secret as its two groups: "K7QFM2XD9P" -> "K7QFM-2XD9P".
QString grouped(const QString &secret);
// What was typed (upper case, spaces and dashes anywhere) as the secret's letters, an O read as
// 0 and an I or L as 1; empty unless exactly a whole secret remains.
QString read(const QString &typed);
// The grouped form as a regular expression (no anchors), for whole-match checks of ids.
QString groupedPattern();
}  // namespace typed_secret
