// What a person types or pastes into a code field, and the random part of such a code.
//
// A code copied out of a chat or a web page carries what nobody sees on the screen: zero-width
// spaces and joiners, direction marks, embeddings and isolates, a byte-order mark, a tatweel,
// a no-break space, a non-breaking hyphen or a dash where the code has "-", and digits of an
// Arabic or Persian keyboard. Every code field reads what it holds through plainCode first, so
// the field shows the code and the code is found.
//
// The random part of a code (the secret) is ten letters and digits (about 50 bits) of an
// alphabet without I, L, O and U, which read alike, written as two groups of five
// ("K7QFM-2XD9P"). A short code beside it names the thing; the secret is what opens it, so a
// sweep of the short codes opens nothing.
#pragma once
#include <QString>

namespace typed_secret {
// What was typed or pasted, with the characters copying adds that nobody sees left out (every
// Unicode format character and the Arabic tatweel), every kind of space as a plain one, every
// dash (the non-breaking hyphen, the en and em dashes, the minus sign) as "-" and Arabic-Indic
// and Persian digits as Latin ones, trimmed. Letter case stays (an exam id, a link).
QString pastedText(const QString &typed);
// pastedText in upper case: the form every code reader starts from.
QString plainCode(const QString &typed);

inline constexpr int kLength = 10;
// A new secret from the system's cryptographic source, without its dash.
QString newSecret();
// The secret as its two groups: "K7QFM2XD9P" -> "K7QFM-2XD9P".
QString grouped(const QString &secret);
// What was typed (any case, spaces and dashes anywhere, as plainCode reads them) as the
// secret's letters, an O read as 0 and an I or L as 1; empty unless exactly a whole secret
// remains.
QString read(const QString &typed);
// The grouped form as a regular expression (no anchors), for whole-match checks of ids.
QString groupedPattern();
}  // namespace typed_secret
